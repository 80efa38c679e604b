#pragma once
// CI sets MR_REQUIRE_GL=1: there a GL test that gets no context fails instead of skipping.
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

inline bool GlRequired() {
  const char* v = std::getenv("MR_REQUIRE_GL");
  return v && *v && std::strcmp(v, "0") != 0;
}

#define MR_NO_GL(why)               \
  do {                              \
    if (GlRequired()) FAIL() << why; \
    GTEST_SKIP() << why;            \
  } while (0)

/*
 * Checks which addresses reach the system's opener and in what form. A launcher that records its
 * argument list and reports success takes the place of a real process, so the tests compare the
 * recorded calls with the address given to Open.
 */
#include <gtest/gtest.h>

#include "engine/platform/OpenUrl.h"

using namespace engine;

namespace {

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenUrl::SetLauncher([this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return true;
    });
  }
  void TearDown() override { OpenUrl::SetLauncher(nullptr); }
  std::vector<std::vector<std::string>> calls;
};

TEST_F(OpenUrlTest, WebAndMailAddressesGoAsOneArgument) {
  for (const char* url : {"https://play.google.com/store/apps/details?id=com.x&hl=en", "http://example.com/a;b",
                          "HTTPS://Example.com", "mailto:support@example.com?subject=Hi%20there"}) {
    // The list is shared by the whole loop, so it is emptied here for the count of one below to
    // hold for each address.
    calls.clear();
    EXPECT_TRUE(OpenUrl::Open(url)) << url;
    ASSERT_EQ(calls.size(), 1u) << url;
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
  }
}

TEST_F(OpenUrlTest, OtherSchemesAndInjectionAttemptsAreRefused) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://x.com; rm -rf ~", "https://a.com\n--help",
                          "-https://x.com", "https://", "https:///etc/passwd", "mailto:", "ftp://x.com", "",
                          "https://x.com$(reboot)\t", "xdg-open https://x.com"}) {
    EXPECT_FALSE(OpenUrl::IsAllowed(url)) << url;
    EXPECT_FALSE(OpenUrl::Open(url)) << url;
  }
  // Nothing clears the list in this loop, so one check covers every refused address.
  EXPECT_TRUE(calls.empty());
}

}  // namespace

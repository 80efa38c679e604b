#pragma once

// Every studio server answer carries a code.
struct BaseResponse {
  int code = 0;
};

// Test programs that open a GL context: Mesa keeps one-time allocations past the point where SDL unloads
// the driver, and the leak checker can no longer name their stacks, so it cannot be told to skip only
// those. Leak checks for our own code run in the other test programs and in the fuzzer.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

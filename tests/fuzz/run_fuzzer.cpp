// libFuzzer target: the input is a command line and up to six WUS files,
// run through wusreport's driver as a whole (see run_check.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/run_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string failure =
      wus::fuzz::CheckWholeRun(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "wus_run_fuzzer: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}

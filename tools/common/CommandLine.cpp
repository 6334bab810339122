/*
 * Both functions scan argv from index 1, and the help scan covers the whole line before options
 * are checked, so "--bogus -h" ends with 0, not 2.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cstdio>

namespace commandline {

bool helpAsked(int argc, const char* const* argv, std::string_view usage) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a(argv[i]);
    if (a == "--help" || a == "-h") {
      // A string_view need not end in a zero byte, so the precision bounds the print.
      std::printf("%.*s\n", static_cast<int>(usage.size()), usage.data());
      return true;
    }
  }
  return false;
}

std::optional<int> helpOrRefusal(int argc, const char* const* argv, std::string_view usage,
                                 std::initializer_list<Option> options) {
  if (helpAsked(argc, argv, usage)) return 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a(argv[i]);
    if (a.empty() || a.front() != '-') continue;
    const auto known = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.name == a; });
    if (known == options.end()) {
      std::fprintf(stderr, "unknown option %s\n%.*s\n", argv[i], static_cast<int>(usage.size()), usage.data());
      return 2;
    }
    // Skips the value, so one starting with '-' is not refused.
    if (known->takesValue) ++i;
  }
  return std::nullopt;
}

}  // namespace commandline

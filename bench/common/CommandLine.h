#pragma once
// A benchmark's command line, looked at before it makes or opens anything: `--help` or
// `-h` prints its usage and ends it, and an argument starting with '-' that is none of
// its options is refused with the usage. Otherwise a mistyped option would be taken for
// the database's path, and the five-year centre generated under that name.
#include <initializer_list>
#include <optional>
#include <string_view>

namespace bench {

struct Option {
  std::string_view name;
  bool takesValue = false;  // the argument after it is its value, whatever it starts with
};

// The exit code when the benchmark is not to run: 0 after the usage was asked for (on
// standard output), 2 after an unknown option (the option and the usage on standard
// error); none when it is to run. The benchmark's own parsing of its arguments follows.
std::optional<int> helpOrRefusal(int argc, const char* const* argv, std::string_view usage,
                                 std::initializer_list<Option> options = {});

}  // namespace bench

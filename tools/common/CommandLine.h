#pragma once
// A tool's or a benchmark's command line, looked at before it makes or opens anything:
// `--help` or `-h` prints its usage and ends it, and an argument starting with '-' that
// is none of its options is refused with the usage. Otherwise a mistyped option would be
// taken for a folder's or a database's path, and a main database installed or a
// five-year centre generated under that name.
#include <initializer_list>
#include <optional>
#include <string_view>

namespace commandline {

struct Option {
  std::string_view name;
  bool takesValue = false;  // the argument after it is its value, whatever it starts with
};

// Whether `--help` or `-h` is among the arguments; its usage printed on standard output
// when it is. For a program whose other options another library reads (Qt's).
bool helpAsked(int argc, const char* const* argv, std::string_view usage);

// The exit code when the tool is not to run: 0 after the usage was asked for (on
// standard output), 2 after an unknown option (the option and the usage on standard
// error); none when it is to run. The tool's own parsing of its arguments follows.
std::optional<int> helpOrRefusal(int argc, const char* const* argv, std::string_view usage,
                                 std::initializer_list<Option> options = {});

}  // namespace commandline

#pragma once
// A browser page takes the command line's options from its address:
// "?autoplay=1&seed=5&attempts=3&ads=fill&lang=ko" is `--autoplay --seed 5
// --attempts 3 --ads fill --lang ko`. Only the options that make sense in a page are
// taken; the data folder, recordings, screenshots and the headless run are not.
#include <string>
#include <string_view>
#include <vector>

namespace torre {

struct PageArguments {
  std::vector<std::string> arguments;  // for ParseLaunchOptions, the program's name first
  std::vector<std::string> refused;    // "name": parameters that are no option of the page
};

// The query of a page's address, without its "?", percent-decoded ("+" is a space). A
// flag is on when given alone or as 1, true or yes, off as 0, false or no.
[[nodiscard]] PageArguments ArgumentsFromPageQuery(std::string_view query);

}  // namespace torre

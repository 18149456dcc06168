#pragma once
// The command line of a web page: its query string, the options' own words without dashes.
//
//   ?seed=11&autoplay=2&headless&lang=th_TH   ->   --seed 11 --autoplay=2 --headless --lang th_TH
//
// Names and values are percent-decoded ('+' is a blank). A name alone is a switch; the
// options whose value is optional (--autoplay[=N]) keep it joined with '='.

#include <string>
#include <string_view>
#include <vector>

namespace loglark_app {

struct QueryArgs {
    std::vector<std::string> args;
    std::string error;  // empty when the query was understood
    bool ok() const { return error.empty(); }
};

// `query` with or without its leading '?'.
QueryArgs ArgsFromQuery(std::string_view query);

}  // namespace loglark_app

#pragma once
// The lines of one event in a captured game trace, without their frame numbers
// ("daynight\tstate=Dawn ..."): a line whose first field after the frame is `event`.

#include <string>
#include <string_view>
#include <vector>

namespace loglark_test {

inline std::vector<std::string> TraceLinesOf(const std::string& trace, std::string_view event) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < trace.size()) {
        std::size_t end = trace.find('\n', at);
        if (end == std::string::npos) end = trace.size();
        const std::string line = trace.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            const std::string rest = line.substr(tab + 1);
            if (rest.compare(0, event.size(), event) == 0 &&
                (rest.size() == event.size() || rest[event.size()] == '\t'))
                out.push_back(rest);
        }
        at = end + 1;
    }
    return out;
}

}  // namespace loglark_test

/*
 * Turns a web page's query string into command-line arguments. Items are split at '&' and at their
 * first '=' before they are decoded, so an encoded %26 or %3D stays inside its value. The first
 * bad item ends the work with error set while args keeps the earlier ones, so ok() has to be
 * checked before args is used.
 */
#include "app/QueryArgs.h"

#include <algorithm>
#include <array>

namespace loglark_app {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Decode(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must be there: "%4" fails, while "%41" gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= in.size()) return false;
            const int hi = HexDigit(in[i + 1]);
            const int lo = HexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

// Options written --name=value on the command line, since their value may be left out.
constexpr std::array<std::string_view, 1> kJoined = {"autoplay"};

}  // namespace

QueryArgs ArgsFromQuery(std::string_view query) {
    QueryArgs r;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Skips the empty item that "a&&b" or a leading '&' leaves.
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        std::string name, value;
        if (!Decode(item.substr(0, eq), name) ||
            (eq != std::string_view::npos && !Decode(item.substr(eq + 1), value))) {
            r.error = "the address's query has a malformed part: \"" + std::string(item) + "\"";
            return r;
        }
        // Tested after decoding, so a dash written as %2D is refused too.
        if (name.empty() || name.front() == '-') {
            r.error = "the address's query names an option as \"" + name + "\": write it without dashes";
            return r;
        }
        if (eq == std::string_view::npos) {
            r.args.push_back("--" + name);
        } else if (std::find(kJoined.begin(), kJoined.end(), name) != kJoined.end()) {
            r.args.push_back("--" + name + "=" + value);
        } else {
            // The value stays an argument of its own even when empty: "lang=" gives "--lang" and
            // "".
            r.args.push_back("--" + name);
            r.args.push_back(value);
        }
    }
    return r;
}

}  // namespace loglark_app

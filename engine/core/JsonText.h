#pragma once
// A string as a JSON string literal, for the small JSON the game writes itself (the run
// report, the browser build's inspection answers).
//
//   std::string out;
//   engine::AppendJsonString(out, name);   // "Ann \"the\" lark"

#include <string>
#include <string_view>

namespace engine {

// `text` between double quotes, with ", \ and the control characters escaped (\n, \t, the
// others as \u00XX); other bytes as they are.
inline void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace engine

/*
 * Checks that engine::AppendJsonString writes text as a quoted JSON string, escaping quotes,
 * backslashes and control characters and leaving the rest alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonText.h"

namespace {

TEST(JsonText, EscapesWhatJsonForbidsAndKeepsTheRest) {
    const struct {
        std::string text, json;
    } cases[] = {
        {"", R"("")"},
        {"Ann", R"("Ann")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"two\nlines\tand a tab", R"("two\nlines\tand a tab")"},
        {std::string("\x01\x1f\r", 3), R"("\u0001\u001f\u000d")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x7f", "\"\x7f\""},      // DEL is allowed in JSON
        {"日本 🐦", "\"日本 🐦\""},  // UTF-8 passes as it is
    };
    for (const auto& c : cases) {
        // Starting from "x" shows that the function adds to what the string holds instead of
        // replacing it.
        std::string out = "x";
        engine::AppendJsonString(out, c.text);
        EXPECT_EQ(out, "x" + c.json) << "for " << testing::PrintToString(c.text);
    }
}

}  // namespace

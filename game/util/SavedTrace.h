#pragma once
// SavedTrace: the trace's lines for values the player keeps (coins, own, highscore, bestmap),
// written only once the store holds the value they report, so that a line present in the
// trace means the value is on disk.
//
//   SavedTrace::Report(Const::Key_HighScore, score, "highscore", {{"value", score}});
//
// Outside a store transaction the line is written at once when the store took the value.
// Inside one it waits for the outermost commit, and is dropped if the transaction is undone.
// A value the store could not take gets an `unsaved` line instead (the same fields after
// what=<event>), and its own line after the write that finally saves it; a value replaced
// before that is never reported saved.
//
// With no trace open it costs a branch.

#include <string>
#include <string_view>
#include <vector>

namespace loglark {

class SavedTrace {
public:
    struct Field {
        Field(std::string_view k, long long v) : key(k), number(v) {}
        Field(std::string_view k, int v) : key(k), number(v) {}
        Field(std::string_view k, const char* v) : key(k), text(v), isText(true) {}
        std::string key;
        long long number = 0;
        std::string text;
        bool isText = false;
    };

    // The store is to hold `value` under `key`; `event` and `fields` (one or two) make the line.
    static void Report(std::string_view key, int value, std::string_view event, std::vector<Field> fields);
    // Forgets what waits (tests, a new store).
    static void Reset();
};

}  // namespace loglark

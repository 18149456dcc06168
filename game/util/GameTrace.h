#pragma once
// GameTrace: one line per happening of the game, for testers and tools (--trace FILE).
//
//   GameTrace::Emit("coins", {{"value", coins}, {"hidden", hidden}});
//
// A line is the frame number, the event name, then key=value fields, separated by tabs:
//   1234	coins	value=57	hidden=0
// Lines are written straight to the file (no buffer in this process), so a line present after
// the process was killed was written before the kill. Game code emits a line for a stored
// value only after the store has taken it, so a line present means the value is on disk.
//
// The file is put in place whole (engine::OutputFile): while the game runs, and after a kill,
// the lines are in "<file>.partial"; Close renames it to <file>. A line that could not be written
// (a full disk) makes Close fail and leaves no file, so a trace is never silently short.
//
// With no sink open, Emit costs a branch; it never allocates.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class OutputFile;
}

namespace loglark {

struct TraceField {
    TraceField(std::string_view k, int v) : key(k), kind(Kind::Int), i(v) {}
    TraceField(std::string_view k, long v) : key(k), kind(Kind::Int), i(v) {}
    TraceField(std::string_view k, long long v) : key(k), kind(Kind::Int), i(v) {}
    TraceField(std::string_view k, unsigned v) : key(k), kind(Kind::Int), i(v) {}
    TraceField(std::string_view k, bool v) : key(k), kind(Kind::Int), i(v ? 1 : 0) {}
    TraceField(std::string_view k, double v) : key(k), kind(Kind::Float), f(v) {}
    TraceField(std::string_view k, float v) : key(k), kind(Kind::Float), f(v) {}
    TraceField(std::string_view k, std::string_view v) : key(k), kind(Kind::Text), s(v) {}
    TraceField(std::string_view k, const char* v) : key(k), kind(Kind::Text), s(v) {}

    enum class Kind { Int, Float, Text };
    std::string_view key;
    Kind kind;
    long long i = 0;
    double f = 0.0;
    std::string_view s;
};

class GameTrace {
public:
    // Opens the sink; false with `error` set when it cannot be written. A file already there is
    // replaced only by Close.
    static bool Open(const std::string& path, std::string* error);
    // Puts the file in place; false with `error` when a line or the file could not be written.
    static bool Close(std::string* error = nullptr);
    // Drops what was written: the file stays as it was.
    static void Discard();
    static bool isOpen() { return sOut != nullptr || sCapture != nullptr; }

    static void Emit(std::string_view event, std::initializer_list<TraceField> fields = {});

    // Tests: lines go to this string instead of a file (nullptr ends it).
    static void CaptureTo(std::string* lines) { sCapture = lines; }

private:
    // Owned here (Open makes it, Close and Discard delete it).
    static inline engine::OutputFile* sOut = nullptr;
    static inline std::string* sCapture = nullptr;
};

}  // namespace loglark

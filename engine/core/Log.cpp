/*
 * Passes each log line to the installed sink or, without one, to standard error. The four level
 * calls all end in Write, which looks up the sink and the verbose flag anew for every line.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
bool gVerbose = false;
Log::Sink& SinkRef() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::SetVerbose(bool verbose) { gVerbose = verbose; }
bool Log::Verbose() { return gVerbose; }
void Log::Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    // A sink gets every level, debug included, whether or not verbose is set; the filter below
    // applies only to standard error.
    if (auto& sink = SinkRef()) {
        sink(level, message);
        return;
    }
    if (level < LogLevel::Warning && !gVerbose) return;
    // A string_view need not end in a null character, so its length goes in as the precision.
    std::fprintf(stderr, "loglark: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetSink(Sink sink) { SinkRef() = std::move(sink); }

}  // namespace engine

#pragma once
// The one log facility. Info and debug lines are shown only when verbose; warnings and
// errors always go to standard error.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    static void SetVerbose(bool verbose);
    static bool Verbose();

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Tests capture lines here instead of the terminal; an empty sink restores the default.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

}  // namespace engine

#pragma once
// Log: one line at a time on standard error, each with its UTC time. Nothing secret is ever
// passed here: no token, no hash of one, no replay.

#include <cstdint>
#include <string>

namespace loglark_server {

void LogLine(const std::string& line);
// Milliseconds since 1970, the server's time for everything it stores.
std::int64_t NowMs();

}  // namespace loglark_server

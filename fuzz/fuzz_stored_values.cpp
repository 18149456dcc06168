// Feeds arbitrary text to the readers of the moments the game stores as text: the free present's
// next moment (a number of ticks with a marker) and a moment with its zone, as replays and the
// clock setting write it. What a reader takes, its writer writes back as the same moment.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/WallClock.h"
#include "fuzz/FuzzSupport.h"
#include "game/progress/DailyRewardController.h"
#include "play/ReplayFile.h"

using loglark::DailyRewardController;

namespace {

using loglark_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    loglark_fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto moment = DailyRewardController::FromStoredForm(text)) {
        const std::string stored = DailyRewardController::ToStoredForm(*moment);
        const auto back = DailyRewardController::FromStoredForm(stored);
        Check(back && *back == *moment);
        Check(DailyRewardController::ToStoredForm(*back) == stored);
    }

    std::string why;
    if (const auto m = engine::WallClock::Parse(text, &why)) {
        using namespace std::chrono;
        const auto since = m->utc.time_since_epoch();
        // Whole seconds are what the readers take; the writer writes seconds too.
        Check(since == duration_cast<seconds>(since));
        const std::int64_t secs = duration_cast<seconds>(since).count();
        const std::string written = loglark_play::ReplayFile::ClockText(secs, static_cast<int>(m->utcOffset.count()));
        std::string again;
        const auto back = engine::WallClock::Parse(written, &again);
        Check(back.has_value());
        Check(back->utc == m->utc && back->utcOffset == m->utcOffset);
    } else {
        Check(!why.empty());
    }
    return 0;
}

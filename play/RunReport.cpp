/*
 * Turns finished runs into one JSON object in a single pass: each run is printed and added to the
 * totals in the same loop, so the totals can follow the list. The text is put together by hand,
 * with strings going through Quoted and fractions through Number. Simulate::ParseReport reads this
 * object back by key, so a renamed run field or a changed value type must be matched there.
 */
#include "play/RunReport.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "engine/core/JsonText.h"
#include "engine/math/FloatChars.h"

namespace loglark_play {

namespace {

std::string Quoted(const std::string& s) {
    std::string out;
    engine::AppendJsonString(out, s);
    return out;
}

// Fixed form with three decimals: 2.5 becomes 2.500, and no exponent appears.
std::string Number(double v) {
    char buf[32];
    auto [end, ec] = engine::ToChars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    (void)ec;
    return std::string(buf, end);
}

}  // namespace

void RunReport::Write(std::ostream& out, const std::vector<loglark::RunSummary>& runs, bool runInProgress,
                      std::uint64_t seed, std::int64_t frames) {
    long long score = 0, coins = 0, runFrames = 0;
    double seconds = 0;
    int bestScore = 0, bestMap = 0, reachedMap2 = 0;
    std::map<std::string, int> deaths{{"hit", 0}, {"screen", 0}, {"other", 0}};
    out << "{\n  \"seed\": " << seed << ",\n  \"frames\": " << frames << ",\n  \"runs\": [";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const loglark::RunSummary& r = runs[i];
        out << (i ? ",\n" : "\n") << "    {\"startMap\": " << r.startMap << ", \"score\": " << r.score
            << ", \"coins\": " << r.coins << ", \"maps\": " << r.maps << ", \"death\": " << Quoted(r.death)
            << ", \"frames\": " << r.frames << ", \"seconds\": " << Number(r.seconds) << "}";
        score += r.score;
        coins += r.coins;
        runFrames += r.frames;
        seconds += r.seconds;
        bestScore = std::max(bestScore, r.score);
        bestMap = std::max(bestMap, r.maps);
        if (r.maps >= 2) ++reachedMap2;
        // The run's own entry keeps its death text as given; the tally folds whatever is neither
        // hit nor screen, an empty text included, into other.
        ++deaths[r.death == "hit" || r.death == "screen" ? r.death : "other"];
    }
    out << (runs.empty() ? "],\n" : "\n  ],\n");
    const double n = static_cast<double>(runs.size());
    // With no runs the mean is written as 0.000; dividing 0 by 0 would give NaN, which JSON has no
    // number for.
    out << "  \"totals\": {\"runs\": " << runs.size() << ", \"score\": " << score
        << ", \"meanScore\": " << Number(runs.empty() ? 0.0 : static_cast<double>(score) / n)
        << ", \"bestScore\": " << bestScore << ", \"coins\": " << coins << ", \"bestMap\": " << bestMap
        << ", \"reachedMap2\": " << reachedMap2 << ", \"frames\": " << runFrames << ", \"seconds\": " << Number(seconds)
        << ", \"deaths\": {\"hit\": " << deaths["hit"] << ", \"screen\": " << deaths["screen"]
        << ", \"other\": " << deaths["other"] << "}},\n";
    out << "  \"runInProgress\": " << (runInProgress ? "true" : "false") << "\n}\n";
}

}  // namespace loglark_play

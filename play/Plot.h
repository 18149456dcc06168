#pragma once
// Plot: the picture of the difficulty report (--plot FILE.png): one box per start map over a
// score axis. The whiskers reach from the 10th to the 90th percentile, the box from the 25th to
// the 75th, a bar marks the median and a dot the mean; under each box, its map and number of runs.

#include <string>
#include <vector>

#include "play/PlotCanvas.h"

namespace loglark_play {

struct ScoreBox {
    int startMap = 1;
    int runs = 0;
    double p10 = 0, p25 = 0, p50 = 0, p75 = 0, p90 = 0, mean = 0;
};

class Plot {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    // The picture; `title` and `subtitle` head it.
    static PlotCanvas ScoreBoxes(const std::vector<ScoreBox>& boxes, const std::string& title,
                                 const std::string& subtitle);
    // Draws it and writes it as a PNG file; false with `error` naming the file when it cannot.
    static bool WriteScoreBoxes(const std::string& path, const std::vector<ScoreBox>& boxes, const std::string& title,
                                const std::string& subtitle, std::string& error);

    // The axis: a top at or above `max` and a step between grid lines (1, 2 or 5 times a power
    // of ten) giving four to ten lines.
    struct Axis {
        double top = 1;
        double step = 1;
    };
    static Axis NiceAxis(double max);

    // Where the picture puts things, for tests: the plot area, and the pixel row of a score.
    struct Frame {
        int left, top, right, bottom;
        double axisTop;
        int Row(double score) const;
        int Column(std::size_t box, std::size_t boxes) const;
    };
    static Frame FrameFor(const std::vector<ScoreBox>& boxes);
};

}  // namespace loglark_play

/*
 * Draws the box plot on a PlotCanvas and can hand the pixels to the PNG writer. FrameFor finds the
 * highest value to show and NiceAxis rounds it up to a readable axis; the frame's Row and Column
 * then turn scores and box positions into pixels. ScoreBoxes paints from back to front, grid first
 * and markers last, so the order of its calls decides what stays visible.
 */
#include "play/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backend/sdl/images/PngWriter.h"

namespace loglark_play {

namespace {

constexpr PlotColor kPaper{255, 255, 255};
constexpr PlotColor kInk{30, 30, 36};
constexpr PlotColor kGrid{225, 228, 234};
constexpr PlotColor kMuted{110, 114, 124};

// One colour a map, in the order the maps come.
constexpr PlotColor kMapColors[] = {{46, 125, 50}, {0, 121, 107}, {2, 119, 189}, {40, 53, 147}, {106, 27, 154},
                                    {173, 20, 87}, {198, 40, 40}, {230, 81, 0},  {175, 120, 0}, {93, 64, 55}};

// Moves each channel three quarters of the way to white in integer arithmetic: 46 becomes 46 + 209
// * 3 / 4 = 202.
PlotColor Lighter(PlotColor c) {
    auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) * 3 / 4); };
    return {up(c.r), up(c.g), up(c.b), 255};
}

// Values within a billionth of a whole number lose their decimals: 12 gives "12" and 12.5 gives
// "12.5".
std::string Number(double v) {
    char buf[32];
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

Plot::Axis Plot::NiceAxis(double max) {
    // Written as a negation so that NaN is caught along with zero and negatives, none of which the
    // logarithm below could use.
    if (!(max > 0)) return {1, 1};
    // For 1050, raw is 175 and power 100. A step of 100 would need 10.5 intervals, so 200 is
    // taken, and the top becomes 6 * 200 = 1200. max / power lies between 6 and 60, so a
    // multiplier of 10 at the latest ends the search.
    const double raw = max / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (max / step <= 10) break;
    }
    return {std::ceil(max / step) * step, step};
}

int Plot::Frame::Row(double score) const {
    // Scores off the axis are pinned to its ends. With rows 110 to 610 and a top of 1200, a score
    // of 300 lands a quarter of the way up, on row 485.
    const double t = std::clamp(score / axisTop, 0.0, 1.0);
    return bottom - static_cast<int>(std::lround(t * (bottom - top)));
}

int Plot::Frame::Column(std::size_t box, std::size_t boxes) const {
    // The plot width is shared out in equal slots and the box sits in the middle of its own. Ten
    // boxes over columns 120 to 1230 get 111 pixels each, so the first is centred on column 176.
    const double slot = static_cast<double>(right - left) / static_cast<double>(std::max<std::size_t>(boxes, 1));
    return left + static_cast<int>(std::lround(slot * (static_cast<double>(box) + 0.5)));
}

Plot::Frame Plot::FrameFor(const std::vector<ScoreBox>& boxes) {
    double max = 0;
    // The mean is included because a few very high scores can lift it above the 90th percentile.
    for (const auto& b : boxes) max = std::max({max, b.p90, b.mean});
    // Room above the tallest whisker.
    return Frame{120, 110, kWidth - 50, kHeight - 110, NiceAxis(max * 1.05).top};
}

PlotCanvas Plot::ScoreBoxes(const std::vector<ScoreBox>& boxes, const std::string& title, const std::string& subtitle) {
    PlotCanvas c(kWidth, kHeight, kPaper);
    const Frame f = FrameFor(boxes);
    // The frame carries just the top, so the step is worked out again from it: 1200 gives 200 once
    // more.
    const Axis axis = NiceAxis(f.axisTop);

    c.Text((kWidth - PlotCanvas::TextWidth(title, 4)) / 2, 24, title, kInk, 4);
    c.Text((kWidth - PlotCanvas::TextWidth(subtitle, 2)) / 2, 66, subtitle, kMuted, 2);

    // Grid and score labels.
    for (double v = 0; v <= axis.top + axis.step / 2; v += axis.step) {
        const int y = f.Row(v);
        c.FillRect(f.left, y, f.right, y, v == 0 ? kInk : kGrid);
        const std::string label = Number(v);
        c.Text(f.left - 12 - PlotCanvas::TextWidth(label, 2), y - PlotCanvas::TextHeight(2) / 2, label, kInk, 2);
    }
    c.FillRect(f.left, f.top, f.left, f.bottom, kInk);
    const std::string yLabel = "SCORE";
    c.TextUp(24, (f.top + f.bottom + PlotCanvas::TextWidth(yLabel, 3)) / 2, yLabel, kInk, 3);
    const std::string xLabel = "START MAP";
    c.Text((f.left + f.right - PlotCanvas::TextWidth(xLabel, 3)) / 2, kHeight - 44, xLabel, kInk, 3);

    const int slot = (f.right - f.left) / static_cast<int>(std::max<std::size_t>(boxes.size(), 1));
    // The box is about half a slot wide, held between 6 and 60 pixels on either side: a slot of
    // 111 gives 27.
    const int half = std::clamp(slot / 4, 6, 60);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ScoreBox& b = boxes[i];
        const PlotColor color = kMapColors[static_cast<std::size_t>(std::clamp(b.startMap, 1, 10) - 1)];
        const int x = f.Column(i, boxes.size());
        const std::string map = std::to_string(b.startMap);
        c.Text(x - PlotCanvas::TextWidth(map, 3) / 2, f.bottom + 14, map, kInk, 3);
        const std::string runs = "N=" + std::to_string(b.runs);
        c.Text(x - PlotCanvas::TextWidth(runs, 1) / 2, f.bottom + 44, runs, kMuted, 1);
        // A map without runs keeps its labels but gets no box, since there are no scores behind
        // its figures.
        if (b.runs == 0) continue;
        // Whisker from the 10th to the 90th percentile, with caps.
        c.Line(x, f.Row(b.p10), x, f.Row(b.p90), color, 2);
        c.FillRect(x - half / 2, f.Row(b.p10) - 1, x + half / 2, f.Row(b.p10), color);
        c.FillRect(x - half / 2, f.Row(b.p90), x + half / 2, f.Row(b.p90) + 1, color);
        // Box from the 25th to the 75th.
        c.FillRect(x - half, f.Row(b.p75), x + half, f.Row(b.p25), Lighter(color));
        c.Rect(x - half, f.Row(b.p75), x + half, f.Row(b.p25), color);
        c.FillRect(x - half, f.Row(b.p50) - 1, x + half, f.Row(b.p50) + 1, color);
        const int my = f.Row(b.mean);
        c.FillRect(x - 3, my - 3, x + 3, my + 3, kInk);
        const std::string median = Number(b.p50);
        c.Text(x + half + 4, f.Row(b.p50) - 3, median, kInk, 1);
    }

    // Key, over the plot's top left.
    c.Text(f.left + 8, f.top - 14, "WHISKERS 10-90%   BOX 25-75%   BAR MEDIAN (ITS NUMBER BESIDE)   DOT MEAN", kMuted,
           1);
    return c;
}

bool Plot::WriteScoreBoxes(const std::string& path, const std::vector<ScoreBox>& boxes, const std::string& title,
                           const std::string& subtitle, std::string& error) {
    const PlotCanvas c = ScoreBoxes(boxes, title, subtitle);
    return engine::PngWriter::Write(path, c.width(), c.height(), c.BottomUpRgba(), error);
}

}  // namespace loglark_play

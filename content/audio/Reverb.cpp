/*
 * Turns a dry signal into a stereo reverb tail, one sample at a time. Each side feeds a
 * pre-delayed, scaled-down input to eight combs in parallel, sums them and runs the sum through
 * four all-passes in series. The ringing is state held in the delay lines, so samples must go in
 * in playing order, and a new Room starts silent. Applying it to a whole buffer makes such a Room
 * and drops it at the end.
 */
#include "content/audio/Reverb.h"

#include <array>
#include <vector>

namespace loglark_content {

namespace {

class Comb {
public:
    Comb(std::size_t length, float feedback, float damp) : mLine(length, 0.0f), mFeedback(feedback), mDamp(damp) {}
    float Process(float x) {
        const float y = mLine[mPos];
        // What is fed back is low-passed first: mDamp is the share kept from the previous store,
        // so highs lose more than lows on every trip round the line.
        mStore = y * (1.0f - mDamp) + mStore * mDamp;
        mLine[mPos] = x + mStore * mFeedback;
        if (++mPos == mLine.size()) mPos = 0;
        return y;
    }

private:
    std::vector<float> mLine;
    std::size_t mPos = 0;
    float mFeedback;
    float mDamp;
    float mStore = 0.0f;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : mLine(length, 0.0f) {}
    float Process(float x) {
        const float b = mLine[mPos];
        const float y = b - x;
        mLine[mPos] = x + b * 0.5f;
        if (++mPos == mLine.size()) mPos = 0;
        return y;
    }

private:
    std::vector<float> mLine;
    std::size_t mPos = 0;
};

// Delay-line lengths tuned at 44.1 kHz; the right side is a little longer.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr int kSpread = 23;

struct Side {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    std::vector<float> pre;
    std::size_t prePos = 0;
    Side(int rate, int spread, float feedback, float damp, std::size_t preDelay) : pre(preDelay + 1, 0.0f) {
        // Keeps the delay times the same at other rates: 1116 samples at 44100 Hz become 558 at
        // 22050.
        const double k = rate / 44100.0;
        for (int c : kCombs) combs.emplace_back(static_cast<std::size_t>((c + spread) * k), feedback, damp);
        for (int a : kAllPasses) allPasses.emplace_back(static_cast<std::size_t>((a + spread) * k));
    }
    float Process(float x) {
        pre[prePos] = x;
        // Advancing before the read lands on the oldest slot. With preDelay 2 the line has three
        // slots and the read gets what was written two calls ago; with preDelay 0 it gets the
        // sample just written.
        prePos = (prePos + 1) % pre.size();
        const float in = pre[prePos] * 0.015f;
        float out = 0.0f;
        for (Comb& c : combs) out += c.Process(in);
        for (AllPass& a : allPasses) out = a.Process(out);
        return out;
    }
};

}  // namespace

struct Reverb::Room::Sides {
    Side l, r;
    Sides(int rate, float feedback, float damp, std::size_t pre)
        : l(rate, 0, feedback, damp, pre), r(rate, kSpread, feedback, damp, pre) {}
};

// For roomSize 0..1 the feedback runs from 0.7 to 0.98, staying below 1 so that the combs die
// away.
Reverb::Room::Room(const Reverb& settings, int rate)
    : mSides(std::make_unique<Sides>(rate, 0.7f + 0.28f * settings.roomSize, 0.4f * settings.damping,
                                     static_cast<std::size_t>(settings.preDelay * rate))) {}
Reverb::Room::~Room() = default;
Reverb::Room::Room(Room&&) noexcept = default;
Reverb::Room& Reverb::Room::operator=(Room&&) noexcept = default;

void Reverb::Room::Process(float send, float& left, float& right) {
    left = mSides->l.Process(send);
    right = mSides->r.Process(send);
}

AudioBuffer Reverb::Apply(const AudioBuffer& send) const {
    AudioBuffer wet(send.rate(), send.frames(), send.loop());
    Room room(*this, send.rate());
    const std::size_t n = send.frames();
    const int passes = send.loop() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool keep = pass == passes - 1;
        for (std::size_t i = 0; i < n; ++i) {
            float ol, orr;
            room.Process(send.left()[i] + send.right()[i], ol, orr);
            if (keep) {
                wet.left()[i] = ol;
                wet.right()[i] = orr;
            }
        }
    }
    return wet;
}

}  // namespace loglark_content

/*
 * Mixes voices into stereo blocks, passes the sum through a look-ahead limiter and writes it as
 * float or 16-bit, in one or two channels. The controlling side sends commands through Submit,
 * which changes the slots under the mutex; Render holds the same mutex, so a command takes effect
 * between renders and not inside one. A clip voice reads its samples in place, while a stream
 * voice takes frames from a feed. Clips and feeds that a slot gives up gather in mLetGo until
 * Collect frees them, so Collect has to be called regularly.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStreamFeed.h"

namespace engine {

namespace {
constexpr std::size_t kBlock = 256;

// A command of `kind` for voice `id`, its other fields at their defaults.
SoftwareMixer::Command Of(SoftwareMixer::Command::Kind kind, VoiceId id) {
    SoftwareMixer::Command c;
    c.kind = kind;
    c.id = id;
    return c;
}
}  // namespace

SoftwareMixer::Command SoftwareMixer::Command::Add(VoiceId id, Start s) {
    Command c = Of(Kind::Add, id);
    c.start = std::move(s);
    return c;
}
SoftwareMixer::Command SoftwareMixer::Command::Stop(VoiceId id) { return Of(Kind::Stop, id); }
SoftwareMixer::Command SoftwareMixer::Command::Volume(VoiceId id, float volume) {
    Command c = Of(Kind::Volume, id);
    c.volume = volume;
    return c;
}
SoftwareMixer::Command SoftwareMixer::Command::Pause(VoiceId id) { return Of(Kind::Pause, id); }
SoftwareMixer::Command SoftwareMixer::Command::Resume(VoiceId id) { return Of(Kind::Resume, id); }
SoftwareMixer::Command SoftwareMixer::Command::Loop(VoiceId id, bool loop) {
    Command c = Of(Kind::Loop, id);
    c.loop = loop;
    return c;
}
SoftwareMixer::Command SoftwareMixer::Command::Pitch(VoiceId id, double pitch) {
    Command c = Of(Kind::Pitch, id);
    c.pitch = pitch;
    return c;
}
SoftwareMixer::Command SoftwareMixer::Command::Seek(VoiceId id, std::size_t frame,
                                                    std::shared_ptr<AudioStreamFeed> feed) {
    Command c = Of(Kind::Seek, id);
    c.frame = frame;
    c.feed = std::move(feed);
    return c;
}
SoftwareMixer::Command SoftwareMixer::Command::StopAll() { return Of(Kind::StopAll, kNoVoice); }

// Members are initialised in the order they are declared, so mRate and mLookAhead must be declared
// ahead of those computed from them. The ramp step takes a gain from 0 to 1 in kFadeSeconds. The
// limiter starts as if a full window of quiet had passed, with gains of 1 and their sum equal to
// the window length. The release factor closes about 63% of the gap to full gain in
// kReleaseSeconds.
SoftwareMixer::SoftwareMixer(int rate, int channels)
    : mRate(std::max(1, rate)),
      mChannels(std::clamp(channels, 1, 2)),
      mRampStep(static_cast<float>(1.0 / std::max(1.0, kFadeSeconds * mRate))),
      mLookAhead(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(kLookAheadSeconds * mRate)))),
      mDelay(2 * mLookAhead, 0.0f),
      mNeed(mLookAhead, 1.0f),
      mHeld(mLookAhead, 1.0),
      mSinceBelowOne(mLookAhead),
      mHeldSum(static_cast<double>(mLookAhead)),
      mRelease(1.0 - std::exp(-1.0 / (kReleaseSeconds * mRate))) {
    // A voice lets go of its clip and of up to two feeds; each seek of a stream, of one more.
    mLetGo.reserve(8 * kMaxVoices);
    // A twentieth of a second, 2400 frames at 48000: what a feed must hold, if it has the room,
    // before a silent stream fades in again.
    mResumeFrames = static_cast<std::size_t>(mRate / 20);
}

SoftwareMixer::Slot* SoftwareMixer::Find(VoiceId id) {
    if (id == kNoVoice) return nullptr;
    for (Slot& s : mSlots)
        if (s.id == id) return &s;
    return nullptr;
}

const SoftwareMixer::Slot* SoftwareMixer::Find(VoiceId id) const {
    if (id == kNoVoice) return nullptr;
    for (const Slot& s : mSlots)
        if (s.id == id) return &s;
    return nullptr;
}

// Null when all slots hold voices that are not stopping: the new sound is then refused and no
// running one is cut.
SoftwareMixer::Slot* SoftwareMixer::FreeSlot() {
    for (Slot& s : mSlots)
        if (s.id == kNoVoice) return &s;
    // Full: the quietest voice already fading out makes room.
    Slot* quietest = nullptr;
    for (Slot& s : mSlots)
        if (s.stopping && (!quietest || s.gain < quietest->gain)) quietest = &s;
    if (!quietest) return nullptr;
    Release(*quietest);
    return quietest;
}

// The shared_ptr<const void> keeps the right deleter while one list holds both clips and feeds.
// The capacity check keeps push_back from allocating. The slot is blank afterwards, sample
// pointers included, so a mixing loop must leave the voice at once.
void SoftwareMixer::Release(Slot& s) {
    // The clip and the feeds are freed by Collect, on the controlling thread.
    for (std::shared_ptr<const void> held :
         {std::shared_ptr<const void>(std::move(s.clip)), std::shared_ptr<const void>(std::move(s.feed)),
          std::shared_ptr<const void>(std::move(s.nextFeed))})
        if (held && mLetGo.size() < mLetGo.capacity()) mLetGo.push_back(std::move(held));
    s = Slot{};
}

// Runs with mMutex held by Submit. An Add fills a slot or is refused without notice; the
// single-voice kinds are ignored when their voice has gone. They set flags and targets that the
// mixing loops act on later, so no gain jumps here.
void SoftwareMixer::Apply(Command& c) {
    if (c.kind == Command::Kind::StopAll) {
        for (Slot& s : mSlots)
            if (s.id != kNoVoice) s.stopping = true;
        return;
    }
    if (c.kind == Command::Kind::Add && c.start.feed) {
        const std::size_t frames = c.start.frames;
        if (c.id == kNoVoice || frames == 0 || Find(c.id)) return;
        if (!c.start.loop && c.start.frame >= frames) return;
        Slot* s = FreeSlot();
        if (!s) return;
        s->id = c.id;
        s->clip = std::move(c.start.clip);
        s->feed = std::move(c.start.feed);
        s->frames = frames;
        s->clipChannels = s->feed->channels();
        // A looping start beyond the end wraps: frame 250 of 100 starts at 50. The feed is taken
        // as already standing at that frame.
        s->pos = static_cast<double>(c.start.frame % frames);
        s->step = c.start.pitch > 0.0 ? c.start.pitch : 1.0;
        s->loop = c.start.loop;
        s->volume = std::clamp(c.start.volume, 0.0f, 1.0f);
        s->paused = c.start.paused;
        s->gain = c.start.frame == 0 && !s->paused ? s->volume : 0.0f;
        return;
    }
    if (c.kind == Command::Kind::Add) {
        const auto& clip = c.start.clip;
        if (c.id == kNoVoice || !clip || !clip->hasSamples() || clip->samples() == 0 || clip->channels() > 2 ||
            Find(c.id))
            return;
        if (!c.start.loop && c.start.frame >= clip->samples()) return;
        Slot* s = FreeSlot();
        if (!s) return;
        s->id = c.id;
        s->clip = std::move(c.start.clip);
        s->frames = s->clip->samples();
        s->clipChannels = s->clip->channels();
        // One of the two pointers is set, and whether s16 is null later tells the format. Both
        // point into the clip, which the slot keeps alive.
        if (s->clip->format() == SampleFormat::Int16)
            s->s16 = s->clip->int16Data().data();
        else
            s->f32 = s->clip->floatData().data();
        s->pos = static_cast<double>(c.start.frame % s->frames);
        s->step = c.start.pitch > 0.0 ? c.start.pitch : 1.0;
        s->loop = c.start.loop;
        s->volume = std::clamp(c.start.volume, 0.0f, 1.0f);
        s->paused = c.start.paused;
        // From its first sample a clip starts as it was made; from inside it fades in.
        s->gain = c.start.frame == 0 && !s->paused ? s->volume : 0.0f;
        return;
    }
    Slot* s = Find(c.id);
    if (!s) return;
    switch (c.kind) {
        case Command::Kind::Stop: s->stopping = true; break;
        // std::clamp lets a NaN through, and one such gain would spoil the whole mix, so it counts
        // as silence.
        case Command::Kind::Volume: s->volume = std::isnan(c.volume) ? 0.0f : std::clamp(c.volume, 0.0f, 1.0f); break;
        case Command::Kind::Pause: s->paused = true; break;
        case Command::Kind::Resume: s->paused = false; break;
        case Command::Kind::Loop: s->loop = c.loop; break;
        case Command::Kind::Pitch: s->step = c.pitch > 0.0 ? c.pitch : 1.0; break;
        case Command::Kind::Seek:
            if (!s->loop && c.frame >= s->frames) {
                s->stopping = true;
            } else if (s->feed) {
                // A stream goes on from a feed opened where it is going; one given none stays.
                if (!c.feed) break;
                if (s->nextFeed && mLetGo.size() < mLetGo.capacity()) mLetGo.push_back(std::move(s->nextFeed));
                s->nextFeed = std::move(c.feed);
                s->seeking = true;
                s->seekTo = c.frame % s->frames;
            } else {
                s->seeking = true;
                s->seekTo = c.frame % s->frames;
            }
            break;
        default: break;
    }
}

void SoftwareMixer::Submit(std::vector<Command>& commands) {
    {
        std::lock_guard lock(mMutex);
        for (Command& c : commands) Apply(c);
    }
    // Outside the lock: clips and feeds of refused commands may be freed here, and the audio
    // thread must not wait for that.
    commands.clear();
}

void SoftwareMixer::Collect() {
    // Declared outside the lock's scope, so the objects are destroyed after the mutex is released
    // and Render does not wait for it.
    std::vector<std::shared_ptr<const void>> done;
    {
        std::lock_guard lock(mMutex);
        done.reserve(mLetGo.size());
        for (auto& c : mLetGo) done.push_back(std::move(c));
        mLetGo.clear();  // keeps its capacity
    }
}

int SoftwareMixer::voices() const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(
        std::count_if(mSlots.begin(), mSlots.end(), [](const Slot& s) { return s.id != kNoVoice; }));
}

bool SoftwareMixer::Has(VoiceId id) const {
    std::lock_guard lock(mMutex);
    return Find(id) != nullptr;
}

float SoftwareMixer::peakIn() const {
    std::lock_guard lock(mMutex);
    return mPeakIn;
}

float SoftwareMixer::peakOut() const {
    std::lock_guard lock(mMutex);
    return mPeakOut;
}

void SoftwareMixer::ResetMeters() {
    std::lock_guard lock(mMutex);
    mPeakIn = mPeakOut = 0.0f;
}

// Adds one stream voice to the block. A pending stop, seek, pause or starvation makes the target
// gain 0, and the change is carried out once the ramp has reached it, a stop before a seek and a
// pause last. Samples come from the head of the feed, with frac the place between its first two
// frames; pos serves here only to find the end or the wrap.
void SoftwareMixer::MixStream(Slot& s, float* stereo, std::size_t frames) {
    const double n = static_cast<double>(s.frames);
    std::size_t avail = s.feed->Readable();
    for (std::size_t f = 0; f < frames; ++f) {
        const float target = s.stopping || s.paused || s.seeking || s.starved ? 0.0f : s.volume;
        if (s.gain < target)
            s.gain = std::min(target, s.gain + mRampStep);
        else if (s.gain > target)
            s.gain = std::max(target, s.gain - mRampStep);
        // A voice whose volume is 0 also gets here, with no flag set, and goes on below, so it
        // keeps moving while silent.
        if (s.gain == 0.0f && target == 0.0f) {
            if (s.stopping) {
                Release(s);
                return;
            }
            if (s.seeking) {
                // Silent until the new feed has something to fade in with.
                if (s.nextFeed->Readable() < std::min(mResumeFrames, s.nextFeed->capacity())) continue;
                if (mLetGo.size() < mLetGo.capacity()) mLetGo.push_back(std::move(s.feed));
                s.feed = std::move(s.nextFeed);
                s.pos = static_cast<double>(s.seekTo);
                s.frac = 0.0;
                s.seeking = false;
                s.starved = false;
                avail = s.feed->Readable();
                continue;
            }
            if (s.starved) {
                avail = s.feed->Readable();
                if (avail < std::min(mResumeFrames, s.feed->capacity())) continue;
                s.starved = false;
                continue;
            }
            if (s.paused) return;
        }
        const std::size_t need = s.frac > 0.0 ? 2 : 1;
        if (avail < need) {
            // The worker fell behind: silent here, and in again with a fade once it caught up.
            s.feed->NoteUnderrun();
            s.starved = true;
            s.gain = 0.0f;
            continue;
        }
        const float* a = s.feed->Frame(0);
        float l = a[0];
        float r = s.clipChannels > 1 ? a[1] : l;
        if (s.frac > 0.0) {
            const float* b = s.feed->Frame(1);
            const auto fr = static_cast<float>(s.frac);
            l += (b[0] - l) * fr;
            r += ((s.clipChannels > 1 ? b[1] : b[0]) - r) * fr;
        }
        stereo[2 * f] += l * s.gain;
        stereo[2 * f + 1] += r * s.gain;
        s.frac += s.step;
        // Whole frames leave the feed and the fraction stays: at step 1.5 from 0, one frame goes
        // and 0.5 remains; the next step makes 2.0, which takes two and leaves 0.
        const auto whole = std::min(avail, static_cast<std::size_t>(s.frac));
        s.frac -= static_cast<double>(whole);
        if (s.frac >= 1.0) s.frac = 0.0;  // ran past the feed: take up again at its head
        s.feed->Consume(whole);
        avail -= whole;
        s.pos += s.step;
        if (s.pos >= n) {
            if (!s.loop) {
                Release(s);
                return;
            }
            // The stream plays on into its next pass by itself: only the place in it wraps.
            s.pos = std::fmod(s.pos, n);
        }
    }
}

// Adds onto what is in the buffer, so the caller must clear it first. Clip voices fade before they
// act just as streams do, but a seek has nothing to wait for, as the samples are in memory.
void SoftwareMixer::MixVoices(float* stereo, std::size_t frames) {
    for (Slot& s : mSlots) {
        if (s.id == kNoVoice) continue;
        if (s.paused && s.gain == 0.0f) continue;  // held where it was
        if (s.feed) {
            MixStream(s, stereo, frames);
            continue;
        }
        const std::size_t n = s.frames;
        const auto ch = static_cast<std::size_t>(s.clipChannels);
        auto sample = [&](std::size_t i, std::size_t c) -> float {
            return s.s16 ? static_cast<float>(s.s16[i * ch + c]) * (1.0f / 32768.0f) : s.f32[i * ch + c];
        };
        for (std::size_t f = 0; f < frames; ++f) {
            const float target = s.stopping || s.paused || s.seeking ? 0.0f : s.volume;
            if (s.gain < target)
                s.gain = std::min(target, s.gain + mRampStep);
            else if (s.gain > target)
                s.gain = std::max(target, s.gain - mRampStep);
            if (s.gain == 0.0f && target == 0.0f) {
                if (s.stopping) {
                    Release(s);
                    break;
                }
                if (s.seeking) {
                    s.pos = static_cast<double>(s.seekTo);
                    s.seeking = false;
                    continue;
                }
                if (s.paused) break;
            }
            const auto i = static_cast<std::size_t>(s.pos);
            const double frac = s.pos - static_cast<double>(i);
            float l, r;
            // A whole position takes its sample unchanged. Otherwise the two neighbours are
            // blended: at 10.25, with samples 0.4 and 0.8, the result is 0.5. After the last frame
            // of a voice that does not loop the neighbour counts as 0.
            if (frac == 0.0) {
                l = sample(i, 0);
                r = ch > 1 ? sample(i, 1) : l;
            } else {
                // Playing at another speed: between two samples (the next one wraps in a loop).
                const std::size_t j = i + 1 < n ? i + 1 : (s.loop ? 0 : n);
                const auto fr = static_cast<float>(frac);
                const float l0 = sample(i, 0), l1 = j < n ? sample(j, 0) : 0.0f;
                l = l0 + (l1 - l0) * fr;
                if (ch > 1) {
                    const float r0 = sample(i, 1), r1 = j < n ? sample(j, 1) : 0.0f;
                    r = r0 + (r1 - r0) * fr;
                } else {
                    r = l;
                }
            }
            stereo[2 * f] += l * s.gain;
            stereo[2 * f + 1] += r * s.gain;
            s.pos += s.step;
            if (s.pos >= static_cast<double>(n)) {
                if (!s.loop) {
                    Release(s);
                    break;
                }
                // Not a single subtraction, since a high pitch on a short clip can pass the end
                // several times over: 250 in 100 frames gives 50.
                s.pos = std::fmod(s.pos, static_cast<double>(n));
            }
        }
    }
}

// A peak holds the gain down for as long as it is in the ring of la frames. When it comes out, la
// - 1 frames after it went in, all the averaged values are at or below the gain it needs. The
// state carries over between calls, so frames must pass through in order and once each. Both
// channels share one gain, which keeps the stereo balance.
void SoftwareMixer::Limit(float* stereo, std::size_t frames) {
    const std::size_t la = mLookAhead;
    for (std::size_t f = 0; f < frames; ++f) {
        const float l = stereo[2 * f], r = stereo[2 * f + 1];
        const float x = std::max(std::abs(l), std::abs(r));
        mPeakIn = std::max(mPeakIn, x);
        // A peak at twice the ceiling needs 0.5; one at or under it needs 1.
        const float need = x > kCeiling ? kCeiling / x : 1.0f;
        const std::size_t p = mAt;
        mDelay[2 * p] = l;
        mDelay[2 * p + 1] = r;
        mNeed[p] = need;
        mSinceBelowOne = need < 1.0f ? 0 : mSinceBelowOne + 1;
        // The least gain any sample in the look-ahead needs...
        double held = 1.0;
        // If the last la frames all needed 1, so is the minimum, and the scan is skipped while the
        // sound is quiet.
        if (mSinceBelowOne < la)
            for (float v : mNeed) held = std::min(held, static_cast<double>(v));
        // ...coming back up slowly once the peaks have passed...
        held = std::min(held, mLastHeld + (1.0 - mLastHeld) * mRelease);
        mLastHeld = held;
        mHeldSum += held - mHeld[p];
        mHeld[p] = held;
        // Once per turn of the ring the sum is added up afresh, so rounding errors of the running
        // updates cannot pile up.
        if (p == 0) {
            mHeldSum = 0.0;
            for (double h : mHeld) mHeldSum += h;
        }
        // ...and averaged over the look-ahead: down in time for the peak, without a step.
        const auto gain = static_cast<float>(mHeldSum / static_cast<double>(la));
        const std::size_t q = (p + 1) % la;
        const float ol = std::clamp(mDelay[2 * q] * gain, -kCeiling, kCeiling);
        const float orr = std::clamp(mDelay[2 * q + 1] * gain, -kCeiling, kCeiling);
        mPeakOut = std::max({mPeakOut, std::abs(ol), std::abs(orr)});
        stereo[2 * f] = ol;
        stereo[2 * f + 1] = orr;
        mAt = q;
    }
}

template <class Sample>
void SoftwareMixer::RenderAs(Sample* out, std::size_t frames) {
    std::array<float, 2 * kBlock> block;
    // Held for the whole call, so Submit and Collect wait until all its blocks are done.
    std::lock_guard lock(mMutex);
    for (std::size_t done = 0; done < frames;) {
        const std::size_t n = std::min(kBlock, frames - done);
        std::fill(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * n), 0.0f);
        MixVoices(block.data(), n);
        Limit(block.data(), n);
        for (std::size_t f = 0; f < n; ++f) {
            const float l = block[2 * f], r = block[2 * f + 1];
            auto put = [&](std::size_t at, float v) {
                if constexpr (std::is_same_v<Sample, float>)
                    out[at] = v;
                else
                    out[at] = static_cast<std::int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
            };
            // The mix is stereo up to here; averaging keeps a sound that is equal on both sides at
            // its level.
            if (mChannels == 1) {
                put(done + f, 0.5f * (l + r));
            } else {
                put(2 * (done + f), l);
                put(2 * (done + f) + 1, r);
            }
        }
        done += n;
    }
}

void SoftwareMixer::Render(float* out, std::size_t frames) { RenderAs(out, frames); }

void SoftwareMixer::Render(std::int16_t* out, std::size_t frames) { RenderAs(out, frames); }

}  // namespace engine

#include "engine/backend/sdl/sound/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Resampler.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Converting must never slow a frame: the worker runs at a low priority.
void LowerPriority() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 15);
#endif
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string* error, int frequency) {
    // A machine without a sound card: ALSA would print its failures on the terminal before
    // SDL gave up. Ask a sound server first and fall back to a silent device instead.
#if !defined(__EMSCRIPTEN__)
    std::error_code ec;
    if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", ec))
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire,dummy", SDL_HINT_DEFAULT);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio output: ") + SDL_GetError();
        return nullptr;
    }
    // 16-bit stereo whatever the hardware (SDL converts the format on its own thread if need
    // be); the rate is the hardware's when it will not take ours, and our clips follow it.
#if defined(__EMSCRIPTEN__)
    // A page mixes on its main thread between frames: a longer buffer rides out a slow frame.
    constexpr int kBufferFrames = 2048;
#else
    constexpr int kBufferFrames = 1024;
#endif
    if (Mix_OpenAudioDevice(std::clamp(frequency, 8000, 192000), AUDIO_S16SYS, 2, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        if (error) *error = std::string("the audio device cannot be opened: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if ((format != AUDIO_S16SYS && format != AUDIO_F32SYS) || channels < 1 || channels > 2) {
        if (error) *error = "the audio device opened in a format the mixer does not write";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(rate, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int frequency, std::uint16_t format, int channels)
    : mFrequency(frequency),
      mFormat(format),
      mChannels(channels),
      mMixer(std::make_unique<SoftwareMixer>(frequency, channels)) {
    // Our mixer is the whole output: SDL_mixer's own channels stay unused.
    Mix_AllocateChannels(0);
    Mix_HookMusic(&MixerAudioDevice::Hook, this);
    mWorker = std::thread([this] {
        LowerPriority();
        ConvertLoop();
    });
    // At the usual priority: a stream must be made in time, and it is a few milliseconds of work
    // every tenth of a second.
    mFeeder = std::thread([this] { FeedLoop(); });
}

MixerAudioDevice::~MixerAudioDevice() {
    {
        std::lock_guard lock(mConvertMutex);
        mQuit = true;
    }
    mConvertChanged.notify_all();
    if (mWorker.joinable()) mWorker.join();
    // The feeds keep the fading voices fed until the output closes.
    // Everything fades out before the output closes: closing on a playing tune clicks too.
    mCommands.push_back(SoftwareMixer::Command::StopAll());
    mMixer->Submit(mCommands);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (mMixer->voices() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard lock(mFeedMutex);
        mFeedQuit = true;
    }
    mFeedChanged.notify_all();
    if (mFeeder.joinable()) mFeeder.join();
    mMixer->Collect();
}

void MixerAudioDevice::Hook(void* self, std::uint8_t* stream, int bytes) {
    auto* d = static_cast<MixerAudioDevice*>(self);
    const auto frameBytes = static_cast<std::size_t>(d->bytesPerFrame());
    const std::size_t frames = static_cast<std::size_t>(std::max(0, bytes)) / frameBytes;
    if (d->mFormat == AUDIO_F32SYS)
        d->mMixer->Render(reinterpret_cast<float*>(stream), frames);
    else
        d->mMixer->Render(reinterpret_cast<std::int16_t*>(stream), frames);
}

int MixerAudioDevice::bytesPerFrame() const { return mChannels * static_cast<int>(SDL_AUDIO_BITSIZE(mFormat) / 8); }

MixerAudioDevice::Voice* MixerAudioDevice::Find(VoiceId id) {
    auto it = mVoices.find(id);
    return it == mVoices.end() ? nullptr : &it->second;
}

const MixerAudioDevice::Voice* MixerAudioDevice::Find(VoiceId id) const {
    auto it = mVoices.find(id);
    return it == mVoices.end() ? nullptr : &it->second;
}

bool MixerAudioDevice::Playable(const AudioClip& clip) const {
    // A stream is made at the output's rate whatever the clip says.
    return clip.isStream() || (clip.frequency() == mFrequency && clip.channels() <= 2);
}

// ---- streams, on the feeder ----

std::shared_ptr<AudioStreamFeed> MixerAudioDevice::OpenFeed(const AudioClip& clip, std::size_t frame) {
    std::shared_ptr<AudioStreamFeed> feed;
    try {
        const auto capacity = static_cast<std::size_t>(AudioStreamFeed::kLookAheadSeconds * mFrequency);
        feed = std::make_shared<AudioStreamFeed>(clip.stream()->Open(mFrequency, frame), clip.channels(), capacity);
    } catch (const std::exception&) {
        return nullptr;
    }
    {
        std::lock_guard lock(mFeedMutex);
        mFeeds.push_back(feed);
        mFeedAdded = true;
    }
    mFeedChanged.notify_all();
    return feed;
}

void MixerAudioDevice::FeedLoop() {
    // Tops every feed up, then sleeps a fraction of the look-ahead; a new feed wakes it at once.
    const auto period = std::chrono::duration<double>(AudioStreamFeed::kLookAheadSeconds / 8.0);
    std::vector<std::shared_ptr<AudioStreamFeed>> live;
    std::unique_lock lock(mFeedMutex);
    while (!mFeedQuit) {
        mFeedAdded = false;
        std::erase_if(mFeeds, [](const std::weak_ptr<AudioStreamFeed>& f) { return f.expired(); });
        for (const auto& f : mFeeds)
            if (auto strong = f.lock()) live.push_back(std::move(strong));
        mFeedFilling = true;
        lock.unlock();
        for (const auto& f : live) f->Fill();
        live.clear();  // a feed whose voice has gone is freed here, off the audio thread
        lock.lock();
        mFeedFilling = false;
        ++mFeedRounds;
        mFeedRoundDone.notify_all();
        mFeedChanged.wait_for(lock, period, [&] { return mFeedQuit || mFeedAdded; });
    }
}

void MixerAudioDevice::FinishFeeds() {
    std::unique_lock lock(mFeedMutex);
    // A round running now may have begun before the latest feed came: then wait for the next.
    const std::uint64_t until = mFeedRounds + (mFeedFilling ? 2 : 1);
    mFeedAdded = true;
    mFeedChanged.notify_all();
    mFeedRoundDone.wait(lock, [&] { return mFeedQuit || mFeedRounds >= until; });
}

int MixerAudioDevice::streams() const {
    std::lock_guard lock(mFeedMutex);
    return static_cast<int>(std::count_if(mFeeds.begin(), mFeeds.end(), [](const auto& f) { return !f.expired(); }));
}

std::uint64_t MixerAudioDevice::streamUnderruns() const {
    std::uint64_t n = 0;
    for (const auto& [id, v] : mVoices)
        if (v.feed) n += v.feed->underruns();
    return n;
}

std::size_t MixerAudioDevice::StreamFrame(const Voice& v) const {
    const std::size_t frames = v.clip->stream()->Frames(mFrequency);
    const double length = v.clip->lengthSeconds();
    const auto frame = static_cast<std::size_t>(std::clamp(length > 0 ? v.position / length : 0.0, 0.0, 1.0) *
                                                static_cast<double>(frames));
    return frame >= frames ? 0 : frame;
}

// ---- conversions, on the worker ----

std::shared_ptr<MixerAudioDevice::Conversion> MixerAudioDevice::Converting(
    const std::shared_ptr<const AudioClip>& clip) {
    for (const auto& c : mConversions)
        if (!c->source.owner_before(clip) && !clip.owner_before(c->source) && !c->source.expired()) return c;
    auto c = std::make_shared<Conversion>();
    c->source = clip;
    c->pending = clip;
    mConversions.push_back(c);
    {
        std::lock_guard lock(mConvertMutex);
        mQueue.push_back(c);
    }
    mConvertChanged.notify_all();
    return c;
}

void MixerAudioDevice::ConvertLoop() {
    std::unique_lock lock(mConvertMutex);
    for (;;) {
        mConvertChanged.wait(lock, [&] { return mQuit || !mQueue.empty(); });
        if (mQuit) return;
        std::shared_ptr<Conversion> c = mQueue.front();
        mQueue.pop_front();
        std::shared_ptr<const AudioClip> source = std::move(c->pending);
        mConverting = true;
        lock.unlock();
        std::shared_ptr<const AudioClip> result;
        bool failed = false;
        try {
            result = Resampler::Convert(source, mFrequency, 2);
        } catch (const std::exception&) {
            failed = true;
        }
        source.reset();
        lock.lock();
        c->result = std::move(result);
        c->failed = failed;
        c->done = true;
        mConverting = false;
        mConvertChanged.notify_all();
    }
}

void MixerAudioDevice::FinishConversions() {
    std::unique_lock lock(mConvertMutex);
    mConvertChanged.wait(lock, [&] { return mQuit || (mQueue.empty() && !mConverting); });
}

int MixerAudioDevice::convertedClips() const {
    std::lock_guard lock(mConvertMutex);
    return static_cast<int>(
        std::count_if(mConversions.begin(), mConversions.end(), [](const auto& c) { return c->done && c->result; }));
}

std::size_t MixerAudioDevice::convertedBytes() const {
    std::lock_guard lock(mConvertMutex);
    std::size_t bytes = 0;
    for (const auto& c : mConversions)
        if (c->done && c->result) bytes += c->result->residentBytes();
    return bytes;
}

std::size_t MixerAudioDevice::ConvertedBytes(const AudioClip& clip) const {
    std::lock_guard lock(mConvertMutex);
    for (const auto& c : mConversions) {
        const auto source = c->source.lock();
        if (source.get() == &clip && c->done && c->result) return c->result->residentBytes();
    }
    return 0;
}

void MixerAudioDevice::DropUnusedConversions() {
    // A copy is let go with its clip; the voices and the mixer hold what they still play.
    std::lock_guard lock(mConvertMutex);
    std::erase_if(mConversions, [](const std::shared_ptr<Conversion>& c) { return c->done && c->source.expired(); });
}

// ---- voices ----

bool MixerAudioDevice::TryStart(Voice& v) {
    if (v.inMixer) return true;
    if (!v.clip->isReady()) return false;
    if (v.clip->isStream()) {
        if (v.feedFailed) return false;
        if (!v.feed) {
            v.feed = OpenFeed(*v.clip, StreamFrame(v));
            if (!v.feed) {
                v.feedFailed = true;
                return false;
            }
        }
        const auto first = static_cast<std::size_t>(kStartSeconds * mFrequency);
        if (v.feed->buffered() < std::min(first, v.feed->capacity())) return false;
        SoftwareMixer::Start s;
        s.clip = v.clip;
        s.feed = v.feed;
        s.frames = v.clip->stream()->Frames(mFrequency);
        s.frame = StreamFrame(v);
        s.volume = v.volume;
        s.pitch = v.pitch;
        s.loop = v.loop;
        s.paused = v.paused;
        v.playing = v.clip;
        mCommands.push_back(SoftwareMixer::Command::Add(v.id, std::move(s)));
        v.inMixer = true;
        return true;
    }
    if (!v.playing) {
        if (Playable(*v.clip)) {
            v.playing = v.clip;
        } else {
            if (!v.conversion) v.conversion = Converting(v.clip);
            std::lock_guard lock(mConvertMutex);
            if (!v.conversion->done) return false;
            v.playing = v.conversion->result;
        }
    }
    if (!v.playing || v.playing->samples() == 0) return false;
    SoftwareMixer::Start s;
    s.clip = v.playing;
    s.volume = v.volume;
    s.pitch = v.pitch;
    s.loop = v.loop;
    s.paused = v.paused;
    const double length = v.clip->lengthSeconds();
    s.frame = static_cast<std::size_t>(std::clamp(length > 0 ? v.position / length : 0.0, 0.0, 1.0) *
                                       static_cast<double>(v.playing->samples()));
    if (s.frame >= v.playing->samples()) s.frame = 0;
    mCommands.push_back(SoftwareMixer::Command::Add(v.id, std::move(s)));
    v.inMixer = true;
    return true;
}

void MixerAudioDevice::Retire(Voice& v, bool fade) {
    // Played out, a voice ends in the mixer by itself, on its last sample.
    if (v.inMixer && fade) mCommands.push_back(SoftwareMixer::Command::Stop(v.id));
}

void MixerAudioDevice::MakeRoom() {
    if (static_cast<int>(mVoices.size()) < kMaxChannels) return;
    // Full: the oldest one-shot gives way; music and loops keep theirs.
    Voice* oldest = nullptr;
    for (auto& [id, v] : mVoices)
        if (v.oneShot && (!oldest || v.order < oldest->order)) oldest = &v;
    if (!oldest) return;
    const VoiceId id = oldest->id;
    Retire(*oldest, true);
    mVoices.erase(id);
}

VoiceId MixerAudioDevice::Start(const VoiceStart& start) {
    if (!start.clip || (start.clip->isReady() && start.clip->samples() == 0)) return kNoVoice;
    MakeRoom();
    if (static_cast<int>(mVoices.size()) >= kMaxChannels) return kNoVoice;
    Voice v;
    v.id = mNext++;
    v.order = ++mOrder;
    v.clip = start.clip;
    v.volume = std::clamp(start.volume, 0.0f, 1.0f);
    v.pitch = start.pitch > 0.0f ? start.pitch : 1.0f;
    v.loop = start.loop;
    v.paused = start.paused;
    v.oneShot = start.oneShot;
    Voice& stored = mVoices.emplace(v.id, std::move(v)).first->second;
    TryStart(stored);
    return stored.id;
}

void MixerAudioDevice::Stop(VoiceId id) {
    if (Voice* v = Find(id)) {
        Retire(*v, true);
        mVoices.erase(id);
    }
}

void MixerAudioDevice::Pause(VoiceId id) {
    if (Voice* v = Find(id); v && !v->paused) {
        v->paused = true;
        if (v->inMixer) mCommands.push_back(SoftwareMixer::Command::Pause(id));
    }
}

void MixerAudioDevice::Resume(VoiceId id) {
    if (Voice* v = Find(id); v && v->paused) {
        v->paused = false;
        if (v->inMixer) mCommands.push_back(SoftwareMixer::Command::Resume(id));
    }
}

void MixerAudioDevice::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        if (v->inMixer) mCommands.push_back(SoftwareMixer::Command::Volume(id, v->volume));
    }
}

void MixerAudioDevice::SetPitch(VoiceId id, float pitch) {
    Voice* v = Find(id);
    if (!v || pitch <= 0.0f || pitch == v->pitch) return;
    v->pitch = pitch;
    // Another speed is played by the mixer as it goes: no copy per pitch.
    if (v->inMixer) mCommands.push_back(SoftwareMixer::Command::Pitch(id, pitch));
}

void MixerAudioDevice::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    if (v->inMixer) mCommands.push_back(SoftwareMixer::Command::Loop(id, loop));
}

void MixerAudioDevice::Seek(VoiceId id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    const double length = v->clip->lengthSeconds();
    v->position = std::clamp(seconds, 0.0, std::max(0.0, length));
    if (v->clip->isReady() && v->position >= length && !v->loop) {
        Stop(id);
        return;
    }
    if (v->position >= length) v->position = 0.0;
    if (v->clip->isStream()) {
        // A stream goes on from a feed opened there; one not started yet opens there.
        if (!v->inMixer) {
            v->feed.reset();
            return;
        }
        auto feed = OpenFeed(*v->clip, StreamFrame(*v));
        if (feed) {
            v->feed = feed;
            mCommands.push_back(SoftwareMixer::Command::Seek(id, StreamFrame(*v), std::move(feed)));
        }
        return;
    }
    if (v->inMixer && v->playing) {
        const auto frame = static_cast<std::size_t>(
            length > 0 ? v->position / length * static_cast<double>(v->playing->samples()) : 0.0);
        mCommands.push_back(SoftwareMixer::Command::Seek(id, frame));
    }
}

bool MixerAudioDevice::IsActive(VoiceId id) const { return Find(id) != nullptr; }

bool MixerAudioDevice::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->paused;
}

bool MixerAudioDevice::IsWaiting(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->inMixer;
}

double MixerAudioDevice::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0.0;
}

void MixerAudioDevice::Update(double realSeconds) {
    const double dt = std::max(0.0, realSeconds);
    bool retired = false;
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        Voice& v = it->second;
        if (!v.inMixer) {
            // Waiting for its clip: it starts from where it is (its start) once the clip is here.
            if (!TryStart(v)) {
                // A clip that came out empty, or a copy that could not be made, never sounds.
                bool failed = (v.clip->isReady() && v.clip->samples() == 0) || v.feedFailed;
                if (v.conversion) {
                    std::lock_guard lock(mConvertMutex);
                    failed = failed ||
                             (v.conversion->done && (!v.conversion->result || v.conversion->result->samples() == 0));
                }
                v.waited += dt;
                if (failed || (v.oneShot && v.waited > kOneShotWaitSeconds)) {
                    it = mVoices.erase(it);
                    retired = true;
                } else {
                    ++it;
                }
                continue;
            }
            ++it;
            continue;
        }
        if (!v.paused) v.position += dt * v.pitch;
        const double length = v.clip->lengthSeconds();
        if (v.position >= length) {
            if (!v.loop) {
                Retire(v, false);
                it = mVoices.erase(it);
                retired = true;
                continue;
            }
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
        }
        ++it;
    }
    mMixer->Submit(mCommands);
    mMixer->Collect();
    if (retired || !mConversions.empty()) DropUnusedConversions();
}

}  // namespace engine

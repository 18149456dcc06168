/*
 * Plays clips on SDL_mixer channels, one channel to a voice. Convert turns a whole clip into the
 * device's own format at a given pitch and keeps the result for later voices, and PlayFrom starts
 * that buffer, or the rest of it, on the voice's channel. Positions are not read back from SDL:
 * Update adds up the time it is given, and that count decides when a voice ends, so it has to be
 * called regularly. Converted buffers hold their clip weakly while voices hold it firmly, which
 * keeps a buffer in place as long as a voice uses it.
 */
#include "engine/backend/sdl/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Rounds to SDL_mixer's integer scale, where full volume is 128: 0.5 gives 64 and 0.8 gives 102.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string* error) {
    // A machine without a sound card: ALSA would print its failures on the terminal before
    // SDL gave up. Ask a sound server first and fall back to a silent device instead.
    std::error_code ec;
    // The ec overload reports an error as "not there" instead of throwing. At default priority the
    // hint does not replace one that was already set.
    if (!std::getenv("SDL_AUDIODRIVER") && !std::filesystem::exists("/dev/snd", ec))
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pulseaudio,pipewire,dummy", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio output: ") + SDL_GetError();
        return nullptr;
    }
    // Any change is allowed, so the device may open with another rate, format or channel count
    // than asked for. The Mix_QuerySpec below fetches the real ones, which all conversions use.
    if (Mix_OpenAudioDevice(48000, AUDIO_F32SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        if (error) *error = std::string("the audio device cannot be opened: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(frequency, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int frequency, std::uint16_t format, int channels)
    : mFrequency(frequency), mFormat(format), mChannels(channels) {
    mAllocated = Mix_AllocateChannels(16);
}

// Channels are halted before any chunk is freed, and chunks are freed before the buffers they
// point into, so the mixer is not left reading freed samples.
MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, v] : mVoices) ReleaseTail(v);
    mVoices.clear();
    for (auto& c : mConverted)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    mConverted.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

// Returns the cached buffer for this clip and exact pitch, or makes one; null on failure, which is
// not cached. The pointer stays valid when mConverted grows, because the vector holds unique_ptrs.
// An entry whose clip is gone locks to null and so does not match a live clip.
MixerAudioDevice::Converted* MixerAudioDevice::Convert(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    for (auto& c : mConverted)
        if (c->pitch == pitch && c->clip.lock() == clip) return c.get();
    const bool isFloat = clip->format() == SampleFormat::Float32;
    // Playing faster is converting from a higher rate.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * pitch)));
    SDL_AudioStream* stream = SDL_NewAudioStream(isFloat ? AUDIO_F32SYS : AUDIO_S16SYS,
                                                 static_cast<Uint8>(clip->channels()), sourceRate, mFormat,
                                                 static_cast<Uint8>(mChannels), mFrequency);
    if (!stream) return nullptr;
    const void* data = isFloat ? static_cast<const void*>(clip->floatData().data())
                               : static_cast<const void*>(clip->int16Data().data());
    const std::size_t bytes = isFloat ? clip->floatData().size_bytes() : clip->int16Data().size_bytes();
    auto converted = std::make_unique<Converted>();
    // The resampler holds back its last few milliseconds even when flushed: feed it silence
    // after the clip and cut the output at the clip's own length.
    const std::size_t sampleBytes = isFloat ? sizeof(float) : sizeof(std::int16_t);
    const std::vector<std::uint8_t> silence(4096u * static_cast<std::size_t>(clip->channels()) * sampleBytes, 0);
    bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
              SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        converted->data.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, converted->data.data(), static_cast<int>(converted->data.size()));
        ok = got >= 0;
        const std::size_t frameBytes =
            static_cast<std::size_t>(mChannels) * static_cast<std::size_t>(SDL_AUDIO_BITSIZE(mFormat) / 8);
        // The length without the added silence. A clip of 44100 frames at 44100 Hz and pitch 2 has
        // a sourceRate of 88200, so at 48000 Hz output it gives 44100 * 48000 / 88200 = 24000
        // frames, half a second.
        const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(clip->samples()) *
                                                                   static_cast<double>(mFrequency) / sourceRate));
        if (ok) converted->data.resize(std::min(static_cast<std::size_t>(got), frames * frameBytes));
    }
    SDL_FreeAudioStream(stream);
    if (!ok || converted->data.empty()) return nullptr;
    converted->clip = clip;
    converted->pitch = pitch;
    // The chunk borrows data rather than copying it, so data must not be resized from here on.
    // Moving the unique_ptr below leaves the buffer where it is.
    converted->chunk = Mix_QuickLoad_RAW(converted->data.data(), static_cast<Uint32>(converted->data.size()));
    if (!converted->chunk) return nullptr;
    mConverted.push_back(std::move(converted));
    return mConverted.back().get();
}

std::size_t MixerAudioDevice::ConvertedBytes(const AudioClip& clip, float pitch) {
    for (auto& c : mConverted)
        if (c->pitch == pitch && c->clip.lock().get() == &clip) return c->data.size();
    return 0;
}

// Gives the lowest channel no voice holds, then grows the pool, then takes over a one-shot's
// channel; -1 when all are held by other voices. A channel counts as used while its voice is in
// mVoices, even if its sound has run out. This can erase a voice, so pointers from Find may not
// survive the call.
int MixerAudioDevice::TakeChannel(bool oneShot) {
    (void)oneShot;
    static_assert(kMaxChannels <= 64);
    std::uint64_t used = 0;
    for (const auto& [id, v] : mVoices)
        if (v.channel >= 0 && v.channel < mAllocated) used |= std::uint64_t{1} << v.channel;
    for (int c = 0; c < mAllocated; ++c)
        if (!(used & (std::uint64_t{1} << c))) return c;
    // The pool doubles up to the limit, and the first new channel has the old count as its index:
    // growing from 16 returns 16.
    if (mAllocated < kMaxChannels) {
        const int first = mAllocated;
        mAllocated = Mix_AllocateChannels(std::min(kMaxChannels, mAllocated * 2));
        if (mAllocated > first) return first;
    }
    // Full: the oldest one-shot gives way; music and loops keep theirs.
    Voice* oldest = nullptr;
    for (auto& [id, v] : mVoices)
        if (v.oneShot && (!oldest || v.order < oldest->order)) oldest = &v;
    if (!oldest) return -1;
    const int channel = oldest->channel;
    // Copied first, because erasing the voice also destroys the id it holds.
    const VoiceId id = oldest->id;
    Retire(*oldest);
    mVoices.erase(id);
    return channel;
}

// A tail is a chunk over the last part of the converted buffer, owned by this voice. The channel
// is halted first only if the tail is the chunk it was last given.
void MixerAudioDevice::ReleaseTail(Voice& v) {
    if (!v.tail) return;
    if (v.channel >= 0 && Mix_GetChunk(v.channel) == v.tail) Mix_HaltChannel(v.channel);
    Mix_FreeChunk(v.tail);
    v.tail = nullptr;
}

// Restarts the voice at v.position, with its current buffer, loop and pause state. Start,
// SetPitch, SetLoop and Seek all end here, since SDL_mixer fixes the chunk and the loop count when
// a channel starts.
void MixerAudioDevice::PlayFrom(Voice& v) {
    Mix_HaltChannel(v.channel);
    ReleaseTail(v);
    if (!v.converted) return;
    const std::size_t frameBytes =
        static_cast<std::size_t>(mChannels) * static_cast<std::size_t>(SDL_AUDIO_BITSIZE(mFormat) / 8);
    const std::size_t frames = v.converted->data.size() / frameBytes;
    const double length = v.clip->lengthSeconds();
    // The position is taken as a share of the clip, so the buffer's pitch does not matter: 1.5 s
    // into a 3 s clip is 0.5, which is frame 36000 of a 72000-frame buffer at pitch 2.
    const auto start = static_cast<std::size_t>(
        std::clamp(length > 0 ? v.position / length : 0.0, 0.0, 1.0) * static_cast<double>(frames));
    // Silent until it is known whether the voice starts paused.
    Mix_Volume(v.channel, 0);
    if (start == 0 || start >= frames) {
        Mix_PlayChannel(v.channel, v.converted->chunk, v.loop ? -1 : 0);
    } else {
        // Played once even for a looping voice, as repeating it would loop only the end of the
        // clip. Update starts the full chunk when the tail has run out.
        v.tail = Mix_QuickLoad_RAW(v.converted->data.data() + start * frameBytes,
                                   static_cast<Uint32>((frames - start) * frameBytes));
        Mix_PlayChannel(v.channel, v.tail, 0);
    }
    // Starting a channel clears its pause, so a paused voice has to be paused again.
    if (v.paused) Mix_Pause(v.channel);
    Mix_Volume(v.channel, MixVolume(v.volume));
}

// Silences the voice but leaves it in mVoices; the callers erase it afterwards.
void MixerAudioDevice::Retire(Voice& v) {
    if (v.channel >= 0) Mix_HaltChannel(v.channel);
    ReleaseTail(v);
}

void MixerAudioDevice::DropUnusedClips() {
    mConverted.erase(std::remove_if(mConverted.begin(), mConverted.end(),
                                    [](const std::unique_ptr<Converted>& c) {
                                        // An expired clip means no voice holds it, so no voice's
                                        // converted pointer refers to this entry.
                                        if (!c->clip.expired()) return false;
                                        if (c->chunk) Mix_FreeChunk(c->chunk);
                                        return true;
                                    }),
                     mConverted.end());
}

VoiceId MixerAudioDevice::Start(const VoiceStart& start) {
    if (!start.clip || start.clip->samples() == 0) return kNoVoice;
    Voice v;
    v.clip = start.clip;
    v.volume = std::clamp(start.volume, 0.0f, 1.0f);
    v.pitch = start.pitch > 0.0f ? start.pitch : 1.0f;
    v.loop = start.loop;
    v.paused = start.paused;
    v.oneShot = start.oneShot;
    // Converted before a channel is taken, so that a failed conversion does not cost another voice
    // its channel.
    v.converted = Convert(v.clip, v.pitch);
    if (!v.converted) return kNoVoice;
    v.channel = TakeChannel(v.oneShot);
    if (v.channel < 0) return kNoVoice;
    v.id = mNext++;
    v.order = ++mOrder;
    // Playback starts on the stored copy, so that what PlayFrom sets stays with the voice in the
    // map.
    Voice& stored = mVoices.emplace(v.id, std::move(v)).first->second;
    PlayFrom(stored);
    return stored.id;
}

void MixerAudioDevice::Stop(VoiceId id) {
    if (Voice* v = Find(id)) {
        Retire(*v);
        mVoices.erase(id);
    }
}

void MixerAudioDevice::Pause(VoiceId id) {
    if (Voice* v = Find(id); v && !v->paused) {
        v->paused = true;
        Mix_Pause(v->channel);
    }
}

void MixerAudioDevice::Resume(VoiceId id) {
    if (Voice* v = Find(id); v && v->paused) {
        v->paused = false;
        Mix_Resume(v->channel);
    }
}

void MixerAudioDevice::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        Mix_Volume(v->channel, MixVolume(v->volume));
    }
}

// The position counts seconds of the clip, not of output, so it carries over to the new buffer
// unchanged. If the conversion fails, the voice goes on at its old pitch.
void MixerAudioDevice::SetPitch(VoiceId id, float pitch) {
    Voice* v = Find(id);
    if (!v || pitch <= 0.0f || pitch == v->pitch) return;
    Converted* c = Convert(v->clip, pitch);
    if (!c) return;
    v->pitch = pitch;
    v->converted = c;
    PlayFrom(*v);
}

void MixerAudioDevice::SetLoop(VoiceId id, bool loop) {
    Voice* v = Find(id);
    if (!v || v->loop == loop) return;
    v->loop = loop;
    PlayFrom(*v);
}

// Seeking to 5 s in a 3 s clip stops a voice that does not loop and sends a looping one back to
// the start.
void MixerAudioDevice::Seek(VoiceId id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    const double length = v->clip->lengthSeconds();
    v->position = std::clamp(seconds, 0.0, std::max(0.0, length));
    if (v->position >= length && !v->loop) {
        Stop(id);
        return;
    }
    if (v->position >= length) v->position = 0.0;
    PlayFrom(*v);
}

bool MixerAudioDevice::IsActive(VoiceId id) const { return Find(id) != nullptr; }

// Answers from the voice's own record, not from the SDL channel.
bool MixerAudioDevice::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->paused;
}

double MixerAudioDevice::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0.0;
}

int MixerAudioDevice::ChannelOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->channel : -1;
}

void MixerAudioDevice::Update(double realSeconds) {
    bool retired = false;
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        Voice& v = it->second;
        // Half a second at pitch 2 moves on by one second of the clip. A negative time counts as
        // zero.
        if (!v.paused) v.position += std::max(0.0, realSeconds) * v.pitch;
        const double length = v.clip->lengthSeconds();
        if (v.position >= length) {
            if (!v.loop) {
                Retire(v);
                // erase returns the next voice, so continue has to skip the increment below.
                it = mVoices.erase(it);
                retired = true;
                continue;
            }
            // Keeps the overshoot: 3.2 s in a 3 s clip becomes 0.2 s.
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
        }
        // A looping voice that played the rest of its clip after a seek goes on from the start.
        if (v.loop && v.tail && !v.paused && Mix_Playing(v.channel) == 0) {
            // Clears the tail, so this happens once for each tail; from then on the -1 makes
            // SDL_mixer loop the full chunk by itself.
            ReleaseTail(v);
            Mix_PlayChannel(v.channel, v.converted->chunk, -1);
            Mix_Volume(v.channel, MixVolume(v.volume));
        }
        ++it;
    }
    // Done after the loop, when the ended voices have let go of their clips.
    if (retired) DropUnusedClips();
}

}  // namespace engine

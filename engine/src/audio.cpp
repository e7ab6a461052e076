/*
 * Loads and plays sounds through SDL2_mixer, or imitates playback on the game clock when no device
 * is used. Audio picks one of the two backends when it is made, and sources reach it through the
 * global pointer. A source describes a play as a record, passes it with the clip to the backend
 * and keeps the voice number it gets back, where 0 means that nothing plays. Clips are cached by
 * path and hold the mixer data, which the mixer backend loads on first play and frees before it
 * closes the device.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace engine {

namespace {
Audio* g_audio = nullptr;
std::vector<PlayRecord> g_played;

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Clips() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

uint32_t Le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    // Starts at the highest byte, so the lowest ends up last: 44 AC 00 00 in hex gives 0xAC44 =
    // 44100. The caller must make sure that four bytes exist at this offset.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// An Ogg Vorbis length from its headers: the sample rate of the first page and the sample count
// (granule position) of the last. The mixer's decoders need an open device, which headless lacks.
float OggVorbisLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0) return 0;
    std::string b(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(b.data(), size)) return 0;
    // An Ogg page header has 27 fixed bytes before its segment table; the size test comes first so
    // that byte 4 can be read.
    auto pageAt = [&](size_t p) { return p + 27 <= b.size() && b.compare(p, 4, "OggS") == 0 && b[p + 4] == 0; };
    if (!pageAt(0)) return 0;
    // Byte 26 counts the segment table's entries, one byte each, and the page's data follows the
    // table. With one entry the data starts at 28 and the sample rate is read at 40.
    const size_t first = 27 + static_cast<uint8_t>(b[26]);
    if (first + 16 > b.size() || b.compare(first, 7, "\x01vorbis") != 0) return 0;
    const uint32_t rate = Le32(b, first + 12);
    // The last page: an "OggS" whose segments end exactly at the end of the file.
    for (size_t p = b.rfind("OggS"); p != std::string::npos; p = p ? b.rfind("OggS", p - 1) : std::string::npos) {
        if (!pageAt(p)) continue;
        const size_t segs = static_cast<uint8_t>(b[p + 26]);
        if (p + 27 + segs > b.size()) continue;
        size_t end = p + 27 + segs;
        for (size_t i = 0; i < segs; ++i) end += static_cast<uint8_t>(b[p + 27 + i]);
        // "OggS" can also turn up inside compressed data. Adding the segment sizes and asking for
        // an exact end of file rejects such matches, and the search goes on backwards.
        if (end != b.size()) continue;
        // The 64-bit count is put together from two halves, low one first. 441000 samples at a
        // rate of 44100 give 10 s.
        const uint64_t samples = Le32(b, p + 6) | static_cast<uint64_t>(Le32(b, p + 10)) << 32;
        return rate > 0 ? static_cast<float>(static_cast<double>(samples) / rate) : 0;
    }
    return 0;
}

// Length without a device: WAV headers through SDL, Ogg Vorbis from its pages, other formats
// through the mixer's decoders.
float ReadLength(const std::string& file) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) {
        SDL_FreeWAV(buf);
        // Bytes of one sample across all channels: 16-bit stereo gives 16 / 8 * 2 = 4, so 176400
        // bytes at 44100 Hz last 1 s.
        const int bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        return bytes > 0 && spec.freq > 0 ? static_cast<float>(len) / bytes / spec.freq : 0;
    }
    if (float ogg = OggVorbisLength(file); ogg > 0) return ogg;
    if (Mix_Music* m = Mix_LoadMUS(file.c_str())) {
        double d = Mix_MusicDuration(m);
        Mix_FreeMusic(m);
        return d > 0 ? static_cast<float>(d) : 0;
    }
    return 0;
}

// At this many records the older half is dropped in one go, which is cheaper than shifting the
// whole list on each further play.
constexpr size_t kPlayedKept = 4096;

class NullAudio : public AudioBackend {
public:
    int Play(AudioClip& clip, const PlayRecord& how) override {
        // Keep the latest plays only: a long headless run must not grow without end.
        if (g_played.size() >= kPlayedKept) g_played.erase(g_played.begin(), g_played.begin() + kPlayedKept / 2);
        g_played.push_back(how);
        // A voice "plays" for the clip's length at its pitch, on the game clock.
        float pitch = how.pitch > 0.01f ? how.pitch : 0.01f;
        // A 2 s clip at pitch 2 started at 10 s counts as playing until 11 s. The lower limit on
        // pitch keeps the division away from zero. Numbers start at 1, leaving 0 for no voice.
        voices_[++next_] = {Time::timeAsDouble() + clip.length() / pitch, how.loop};
        return next_;
    }
    void Stop(int voice) override { voices_.erase(voice); }
    bool IsPlaying(int voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && (it->second.loop || Time::timeAsDouble() < it->second.until);
    }
    void SetVolume(int, float) override {}
    bool silent() const override { return true; }

private:
    struct Voice {
        double until;
        bool loop;
    };
    std::unordered_map<int, Voice> voices_;
    int next_ = 0;
};
}  // namespace

namespace {
// SDL2_mixer has no pitch control: a pitched sound is a resampled copy of the chunk (16-bit only).
Mix_Chunk* Resample(const Mix_Chunk* src, float pitch) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return nullptr;
    const auto* in = reinterpret_cast<const int16_t*>(src->abuf);
    const size_t frames = src->alen / (2 * channels);
    // A higher pitch steps faster through the source and needs fewer frames: 44100 frames at pitch
    // 2 become 22050.
    const size_t outFrames = static_cast<size_t>(frames / pitch);
    if (frames < 2 || outFrames < 1) return nullptr;
    auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * 2 * channels));
    if (!out) return nullptr;
    for (size_t i = 0; i < outFrames; ++i) {
        float at = i * pitch;
        // Blends frames a and a + 1, so a stops at the last but one. At pitch 1.5, output frame 1
        // reads position 1.5, halfway between source frames 1 and 2.
        size_t a = std::min(static_cast<size_t>(at), frames - 2);
        float t = std::min(at - a, 1.0f);
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = static_cast<int16_t>(in[a * channels + c] * (1 - t) + in[(a + 1) * channels + c] * t);
    }
    // The chunk only points at the buffer, which must outlive it; on failure the buffer is freed
    // here.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(outFrames * 2 * channels));
    if (!chunk) SDL_free(out);
    return chunk;
}

void FreePitched(std::map<int, Mix_Chunk*>& pitched) {
    for (auto& [_, c] : pitched) {
        // The pointer is taken first, because the chunk that holds it is gone after the next call.
        Uint8* buf = c->abuf;
        Mix_FreeChunk(c);  // quick-loaded chunks leave their buffer to us
        SDL_free(buf);
    }
    pitched.clear();
}
}  // namespace

class MixerAudio : public AudioBackend {
public:
    ~MixerAudio() override {
        // Playback halts before the data under it is freed, and the device closes last. The
        // pointers are set to null because clips can outlive the backend, and their destructor
        // would free the data a second time.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [_, c] : Clips()) {
            FreePitched(c->pitched_);
            if (c->chunk_) Mix_FreeChunk(c->chunk_), c->chunk_ = nullptr;
            if (c->music_) Mix_FreeMusic(c->music_), c->music_ = nullptr;
        }
        Mix_CloseAudio();
    }
    int Play(AudioClip& clip, const PlayRecord& how) override {
        const int vol = static_cast<int>(std::clamp(how.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
        if (how.music) {
            if (!clip.music_) clip.music_ = Mix_LoadMUS(clip.file_.c_str());
            if (!clip.music_ || Mix_PlayMusic(clip.music_, how.loop ? -1 : 1) != 0) return 0;
            Mix_VolumeMusic(vol);
            // The mixer plays one music at a time. A new one takes over this number, so a Stop
            // with an older music voice no longer matches and does nothing.
            musicVoice_ = ++next_;
            return musicVoice_;
        }
        if (!clip.chunk_) clip.chunk_ = Mix_LoadWAV(clip.file_.c_str());
        if (!clip.chunk_) return 0;
        Mix_Chunk* chunk = clip.chunk_;
        // Pitch is rounded to hundredths to serve as the cache key: 1.004 becomes 100 and plays
        // the original chunk, 1.5 becomes 150 and gets a resampled copy that later plays reuse.
        const int key = static_cast<int>(std::lround(std::clamp(how.pitch, 0.1f, 3.0f) * 100));
        if (key != 100) {
            auto it = clip.pitched_.find(key);
            if (it == clip.pitched_.end()) it = clip.pitched_.emplace(key, Resample(clip.chunk_, key / 100.0f)).first;
            // When resampling fails the sound still plays, at its normal pitch, and the empty
            // entry is removed.
            if (it->second) chunk = it->second;
            else clip.pitched_.erase(it);
        }
        // The mixer picks a free channel; with none free the sound is dropped and the caller gets
        // 0.
        int ch = Mix_PlayChannel(-1, chunk, how.loop ? -1 : 0);
        if (ch < 0) return 0;
        Mix_Volume(ch, vol);
        channels_[++next_] = {ch, chunk};
        return next_;
    }
    void Stop(int voice) override {
        if (voice != 0 && voice == musicVoice_) {
            Mix_HaltMusic();
            musicVoice_ = 0;
            return;
        }
        if (auto it = channels_.find(voice); it != channels_.end()) {
            // The channel may have passed to another sound by now, which must not be cut off.
            if (Live(it->second)) Mix_HaltChannel(it->second.channel);
            channels_.erase(it);
        }
    }
    bool IsPlaying(int voice) const override {
        if (voice != 0 && voice == musicVoice_) return Mix_PlayingMusic() != 0;
        auto it = channels_.find(voice);
        return it != channels_.end() && Live(it->second);
    }
    void SetVolume(int voice, float v) override {
        const int vol = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME);
        if (voice != 0 && voice == musicVoice_) Mix_VolumeMusic(vol);
        else if (auto it = channels_.find(voice); it != channels_.end() && Live(it->second)) Mix_Volume(it->second.channel, vol);
    }
    bool silent() const override { return false; }

private:
    struct Channel {
        int channel;
        Mix_Chunk* chunk;
    };
    // A channel is reused once its sound ends: it is ours only while it still plays our chunk.
    static bool Live(const Channel& c) { return Mix_Playing(c.channel) && Mix_GetChunk(c.channel) == c.chunk; }
    std::unordered_map<int, Channel> channels_;
    int next_ = 0;
    int musicVoice_ = 0;
};

AudioClip::~AudioClip() {
    FreePitched(pitched_);
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& clips = Clips();
    // Found clips are cached, failures are not: a missing sound is looked up and logged again on
    // the next call.
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    std::string file = Resources::Resolve(path, {".wav", ".ogg", ".mp3"});
    if (file.empty()) {
        Log::Error("sound not found: " + path);
        return nullptr;
    }
    auto c = std::shared_ptr<AudioClip>(new AudioClip());
    size_t slash = path.find_last_of('/');
    // The name is the last part of the path: "Sounds/Click" gives "Click".
    c->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    c->file_ = file;
    c->length_ = ReadLength(file);
    clips[path] = c;
    return c;
}

void AudioClip::ClearCache() {
    if (g_audio && !g_audio->silent()) return;  // the mixer may still play them
    Clips().clear();
}

Audio::Audio(bool tryDevice) {
    g_audio = this;
    g_played.clear();
    Clips().clear();  // a new engine may read another resource folder
    if (tryDevice && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            Mix_AllocateChannels(32);
            backend_ = std::make_unique<MixerAudio>();
        } else {
            Log::Warning(std::string("audio: no sound device, running silent: ") + Mix_GetError());
        }
    }
    // Covers both a run without a device by choice and a device that failed to open, so sources
    // can use the backend without testing it.
    if (!backend_) backend_ = std::make_unique<NullAudio>();
}

Audio::~Audio() {
    // Asked before the reset, as the backend is gone afterwards. The mixer has to close before
    // SDL's audio subsystem shuts down.
    bool mixer = backend_ && !backend_->silent();
    backend_.reset();
    if (mixer) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // A newer Audio may have taken the pointer over; it is left alone then.
    if (g_audio == this) g_audio = nullptr;
}

Audio* Audio::Get() { return g_audio; }
const std::vector<PlayRecord>& Audio::Played() { return g_played; }
void Audio::ClearPlayed() { g_played.clear(); }

// --- sources ---

PlayRecord AudioSource::How(const AudioClip& c, bool oneShot, float scale) const {
    PlayRecord r;
    r.clip = c.name();
    // Muting gives volume 0 but the sound still plays and is recorded. Volume 0.5 with a scale of
    // 0.5 gives 0.25.
    r.volume = (mute ? 0 : volume) * scale;
    r.pitch = pitch;
    r.loop = oneShot ? false : loop;
    r.oneShot = oneShot;
    // One-shots stay off the single music voice and do not loop, whatever the source is set to.
    r.music = music && !oneShot;
    r.source = id();
    r.frame = Time::frameCount();
    return r;
}

void AudioSource::Play() {
    Audio* a = Audio::Get();
    if (!a || !clip) return;
    // A source has one main voice, so playing again replaces it. One-shots are kept apart and
    // overlap freely.
    if (voice_) a->backend().Stop(voice_);
    voice_ = a->backend().Play(*clip, How(*clip, false, 1));
    appliedVolume_ = mute ? 0 : volume;
}

void AudioSource::Stop() {
    Audio* a = Audio::Get();
    if (!a) return;
    if (voice_) a->backend().Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    Audio* a = Audio::Get();
    if (!a || !c) return;
    // Finished shots are cleared out here, so the list holds little more than what still sounds.
    // The numbers are kept for OnDestroy to stop them.
    std::erase_if(shots_, [&](int v) { return !a->backend().IsPlaying(v); });
    if (int v = a->backend().Play(*c, How(*c, true, volumeScale))) shots_.push_back(v);
}

bool AudioSource::isPlaying() const {
    Audio* a = Audio::Get();
    return a && voice_ && a->backend().IsPlaying(voice_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::LateUpdate() {
    // Volume changes reach what is playing.
    float want = mute ? 0 : volume;
    // The backend is called only on a change. One-shots are not followed and keep the volume they
    // started with.
    if (voice_ && want != appliedVolume_) {
        if (Audio* a = Audio::Get()) a->backend().SetVolume(voice_, want);
        appliedVolume_ = want;
    }
}

// Stops the main voice; one-shots play on until they end or the source is destroyed.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    if (Audio* a = Audio::Get())
        for (int v : shots_) a->backend().Stop(v);
    shots_.clear();
}

}  // namespace engine

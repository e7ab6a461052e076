/*
 * Plays generated WAV files through audio sources, first on the silent backend, which records its
 * plays in Audio::Played, and then on an opened device, which leaves that list empty. The engine's
 * configuration decides which backend is used, so the second test replaces the fixture's engine
 * with one that is not headless.
 */
#include <cstring>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "fixture.h"

using namespace engine;
using present_test::EngineTest;

namespace {
// A silent 16-bit mono WAV of the given length.
std::string Wav(float seconds, int rate = 22050) {
    // At 2 bytes a sample, 0.5 s at 22050 Hz gives 11025 samples and 22050 bytes of data.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate), data = samples * 2;
    std::string w;
    // Numbers are appended in the host's byte order, which fits WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    w += "RIFF";
    // The RIFF size counts what follows this field: 36 more header bytes and the samples.
    u32(36 + data);
    w += "WAVEfmt ";
    // The format block in order: its size, PCM, one channel, sample rate, bytes per second, bytes
    // per sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    w += "data";
    u32(data);
    w.append(data, '\0');
    return w;
}
}  // namespace

TEST_F(EngineTest, NullAudioRecordsPlaysWithVolumeAndPitch) {
    Write("Sounds/Sound/button.wav", Wav(0.5f));
    Write("Sounds/Sound/win.wav", Wav(2.0f));
    ASSERT_TRUE(Audio::Get()->silent()) << "headless runs are silent";
    auto button = AudioClip::Load("Sounds/Sound/button");
    auto win = AudioClip::Load("Sounds/Sound/win");
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->length(), 0.5f, 1e-3);
    EXPECT_NEAR(win->length(), 2.0f, 1e-3);

    auto* src = CreateObject("Audios")->AddComponent<AudioSource>();
    src->volume = 0.5f;
    src->pitch = 1.3f;
    src->PlayOneShot(button, 0.8f);
    src->clip = win;
    src->loop = true;
    src->Play();

    const auto& played = Audio::Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "button");
    // The one-shot's own scale multiplies the source's volume: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(played[0].pitch, 1.3f);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FALSE(played[0].loop) << "one-shots never loop";
    EXPECT_EQ(played[1].clip, "win");
    EXPECT_TRUE(played[1].loop);
    EXPECT_EQ(played[1].source, src->id());

    eng().Run(600);
    EXPECT_TRUE(src->isPlaying()) << "a looping clip plays on";
    src->loop = false;
    src->Play();
    // At pitch 1.3 the 2 s clip lasts about 1.54 s, or 92 frames, so it is still playing after 60
    // and over after 120.
    eng().Run(60);
    EXPECT_TRUE(src->isPlaying());
    eng().Run(60);
    EXPECT_FALSE(src->isPlaying()) << "2 s at pitch 1.3 are over";
    src->Stop();

    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/Sound/none"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    src->PlayOneShot(nullptr);
    // The three are the one-shot, the looping play and its replay without the loop.
    EXPECT_EQ(Audio::Played().size(), 3u) << "nothing recorded for a missing clip";
}

// With a device (SDL's dummy driver in tests) sounds go through the mixer, pitched ones too.
TEST_F(EngineTest, MixerPlaysWhenADeviceOpens) {
    Write("Sounds/Sound/hit.wav", Wav(0.5f));
    // The fixture's engine is destroyed before the next is built, so the two never exist side by
    // side.
    eng_.reset();
    EngineConfig cfg;
    cfg.resourceDir = dir_.string();
    cfg.headless = false;
    eng_ = std::make_unique<Engine>(cfg);
    if (Audio::Get()->silent()) GTEST_SKIP() << "no audio driver";
    auto* src = CreateObject("Audios")->AddComponent<AudioSource>();
    src->clip = AudioClip::Load("Sounds/Sound/hit");
    ASSERT_NE(src->clip, nullptr);
    EXPECT_NEAR(src->clip->length(), 0.5f, 1e-3);
    src->pitch = 1.5f;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(src->clip);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(Audio::Played().empty()) << "only the null backend records";
}

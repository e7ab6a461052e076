// The sound effects of level play, heard through the null backend's record of plays.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "play/AudioManager.h"
#include "play/SoundBase.h"
#include "play/mainscript.h"
#include "support/level_scene.h"

using namespace std::chrono_literals;
using engine::Object;

namespace {

// Pins the clock and builds a fresh engine for each test, so game time moves only by the frames a
// test runs. The manager's static state is reset before and after, because it would otherwise
// carry the pot stamp, cached clips or sources from one test into the next.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        AudioManager::Reset();
        // Fixed before the engine is made, so the engine starts on the pinned clock. The 1000
        // hours leave room for a test to turn the clock back without going below zero.
        engine::Clock::SetFixed(engine::Clock::TimePoint{} + 1000h);
        eng_ = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        eng_.reset();
        engine::Clock::UseSystem();
        AudioManager::Reset();
    }
    static AudioManager& Audio() { return AudioManager::GetAudio(); }
    // Copies the clip names in play order, so the result stays as it was when the record is
    // cleared later.
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& p : engine::Audio::Played()) out.push_back(p.clip);
        return out;
    }
    static int Count(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::Played()) n += p.clip == clip;
        return n;
    }
    // Truncates to whole frames and adds one, so at least the asked time passes: 0.5 s gives 30 +
    // 1 = 31 frames.
    void Seconds(float s) { eng_->Run(static_cast<int>(s * 60) + 1); }

    std::unique_ptr<engine::Engine> eng_;
};

TEST_F(Sounds, PotCatchesPlayAtMostOncePer300MillisecondsOfGameTime) {
    struct Case {
        // Frames run before each further catch; the first catch comes before any gap, so a case
        // makes one more catch than it has gaps.
        std::vector<int> gapsFrames;  // 1/60 s each
        int plays;
    };
    // A catch inside the quiet time does not restart it: 12 + 12 frames after the first it plays again.
    for (const Case& c : {Case{{12}, 1}, Case{{18}, 1}, Case{{19}, 2}, Case{{24}, 2}, Case{{12, 12}, 2},
                          Case{{0, 0, 0}, 1}, Case{{24, 6, 15}, 3}}) {
        // Both are cleared for each case, as the throttle's stamp from the case before would
        // silence the first catch. In the last case the catches fall on frames 0, 24, 30 and 45:
        // frame 24 is 400 ms on and plays, frame 30 is 100 ms after that and is quiet, frame 45 is
        // 350 ms after frame 24 and plays, three in all. A gap of 18 frames is 300 ms and still
        // quiet; 19 frames is about 317 ms and plays.
        AudioManager::Reset();
        engine::Audio::ClearPlayed();
        AudioManager::PlaySound();
        for (int gap : c.gapsFrames) {
            eng_->Run(gap);
            AudioManager::PlaySound();
        }
        EXPECT_EQ(Count("inscoreball"), c.plays) << "first gap " << c.gapsFrames[0] << " frames of " << c.gapsFrames.size();
        // The whole record is counted too, so a refused catch may not play some other clip
        // instead.
        EXPECT_EQ(Played().size(), static_cast<size_t>(c.plays));
    }
}

TEST_F(Sounds, PotSoundNeedsNoWallClockMovingForward) {
    struct Case {
        const char* what;
        // Called twice in a case, so the backward case ends two hours behind. The clock is not put
        // back between cases.
        std::function<void()> clock;  // what the wall clock does between two catches
    };
    const std::vector<Case> cases = {
        {"the wall clock stands still", [] {}},
        {"the wall clock goes back an hour", [] { engine::Clock::Advance(-std::chrono::hours(1)); }},
        {"the wall clock races a day ahead", [] { engine::Clock::Advance(std::chrono::hours(24)); }},
    };
    for (const Case& c : cases) {
        AudioManager::Reset();
        engine::Audio::ClearPlayed();
        AudioManager::PlaySound();
        c.clock();
        eng_->Run(6);
        AudioManager::PlaySound();
        EXPECT_EQ(Count("inscoreball"), 1) << c.what << ": 100 ms of play is still quiet";
        c.clock();
        eng_->Run(24);
        AudioManager::PlaySound();
        EXPECT_EQ(Count("inscoreball"), 2) << c.what << ": 500 ms of play is not";
    }
    // The game's time goes back too: a new engine starts again at 0. The pots are not silenced
    // until its time passes the old stamp.
    AudioManager::Reset();
    engine::Audio::ClearPlayed();
    eng_->Run(600);
    AudioManager::PlaySound();
    // The manager is not reset between the two engines. The old one had run 3 * 30 + 600 = 690
    // frames, so the stamp is at 11.5 s, while the next catch comes at 0.5 s. A plain difference
    // of -11 s would count as less than 300 ms and keep the pots quiet. The old engine is released
    // first, because assigning directly would build the new one while the old still lived.
    eng_.reset();
    eng_ = std::make_unique<engine::Engine>();
    engine::Audio::ClearPlayed();
    eng_->Run(30);
    AudioManager::PlaySound();
    AudioManager::PlaySound();
    EXPECT_EQ(Count("inscoreball"), 1) << "the first catch of the new run plays, the second is quiet";
}

// Goes through five ways of playing an effect in one order, so the recorded list shows both that
// each was heard and that none played twice.
TEST_F(Sounds, EffectsFollowTheStoredSoundSetting) {
    struct Case {
        int sound;  // -1: not stored
        bool heard;
    };
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        AudioManager::Reset();
        engine::Audio::ClearPlayed();
        // Removes the value left by the case before, so that -1 really tests a setting that is
        // absent, which counts as on.
        engine::Settings::DeleteKey("Sound");
        if (c.sound >= 0) engine::Settings::SetInt("Sound", c.sound);
        // A new emitter for each case, so its child count starts at zero and shows just what this
        // case attached.
        Object* emitter = engine::CreateObject("bubble");
        Audio().PlaySound(AudioEnum::win);
        Audio().PlaySound("button");
        Audio().PlayByName("shootbubble", nullptr, 0.5f, 1.3f, false);
        Audio().PlayByName("clearbubble", emitter, 0.5f, 1, false);
        AudioManager::PlaySound();
        const std::vector<std::string> all = {"win", "button", "shootbubble", "clearbubble", "inscoreball"};
        EXPECT_EQ(Played(), c.heard ? all : std::vector<std::string>{}) << "Sound " << c.sound;
        // The flag is set only by a pot sound that got through, as Reset ran at the top of the
        // case.
        EXPECT_EQ(AudioManager::IsStart, c.heard) << "the throttle is not touched while sound is off";
        EXPECT_EQ(emitter->transform()->childCount(), c.heard ? 1 : 0);
    }
}

// The enum form of PlaySound is given no volume or pitch, so it plays with what the shared source
// holds. The shot has to come first, as it is what leaves 0.5 and 1.3 there.
TEST_F(Sounds, OneShotAfterAShotTakesTheShotsVolumeAndPitch) {
    Audio().PlayByName("shootbubble", nullptr, 0.5f, 1.3f, false);
    Audio().PlaySound(AudioEnum::changebubble);
    const auto& played = engine::Audio::Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_EQ(played[1].clip, "changebubble");
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(played[1].pitch, 1.3f);
    EXPECT_EQ(played[1].source, played[0].source) << "both on the shared source";
    EXPECT_TRUE(Audio().GetAudioSource()->isPlaying()) << "the one-shot does not stop the shot";
}

// Covers the shared source, a positioned sound that ends and a positioned loop. A loop has no end,
// so its callback must not run however long the wait.
TEST_F(Sounds, CallbacksRunOnceTheClipHadTimeToEndButNeverForALoop) {
    struct Case {
        const char* clip;
        bool emitter;
        bool loop;
        int calls;
    };
    for (const Case& c : {Case{"button", false, false, 1}, Case{"clearbubble", true, false, 1},
                          Case{"win_change", true, true, 0}}) {
        Object* emitter = c.emitter ? engine::CreateObject("holder") : nullptr;
        int calls = 0;
        // Captures the local counter by reference, so a callback must not outlive this pass of the
        // loop; the waits below run well past the clip's end.
        AudioPlayEnd done = [&calls] { ++calls; };
        if (c.emitter) Audio().PlayByName(c.clip, emitter, c.loop, done);
        else Audio().PlayByName(c.clip, done);
        const float length = Audio().SoundLength(c.clip);
        // A zero length would make the half-way check below meaningless, since the callback could
        // then be due at once.
        ASSERT_GT(length, 0) << c.clip;
        Seconds(length * 0.5f);
        EXPECT_EQ(calls, 0) << c.clip << " still plays";
        // With the first wait this makes one and a half lengths plus 5 s, which leaves a wide
        // margin for the callback and the removal of the sound's object.
        Seconds(length + 5);
        EXPECT_EQ(calls, c.calls) << c.clip;
        if (emitter) {
            // A played-out positioned sound is removed; a looping one plays on.
            EXPECT_EQ(emitter->transform()->childCount(), c.loop ? 1 : 0) << c.clip;
            // Takes the looping child along, so it does not play on into later checks.
            engine::Destroy(emitter);
        }
    }
}

TEST_F(Sounds, AMissingClipIsLookedForOnce) {
    // Must exist before the first lookup, because that is the only one that logs.
    engine::LogCapture log;
    EXPECT_EQ(Audio().FindClipByName("nosuchclip"), nullptr);
    EXPECT_EQ(Audio().FindClipByName("nosuchclip"), nullptr);
    Audio().PlaySound("nosuchclip");
    Audio().PlayByName("nosuchclip", engine::CreateObject("holder"));
    // Four requests through three different calls give one error, so the miss itself is
    // remembered.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Played().empty());
    auto win = Audio().FindClipByName("win");
    EXPECT_EQ(Audio().FindClipByName("win"), win) << "found clips are cached too";
}

TEST_F(Sounds, EffectClipsReadAheadAreTheOnesPlayedAndMakeNothing) {
    const size_t objects = engine::AllObjects().size();
    AudioManager::LoadEffectClips();
    // Checked before the first use of Audio(), which makes the manager when there is none.
    EXPECT_EQ(AudioManager::Instance, nullptr) << "no manager, so no \"Audios\" made early";
    EXPECT_EQ(engine::AllObjects().size(), objects);
    for (const char* name : {"light", "inscoreball", "clearbubble"}) {
        std::shared_ptr<engine::AudioClip> clip = Audio().FindClipByName(name);
        ASSERT_NE(clip, nullptr) << name;
        // Compares pointers, not contents: the manager and the loader hand out the same clip
        // object.
        EXPECT_EQ(clip, engine::AudioClip::Load(std::string("Sounds/Sound/") + name));
        EXPECT_GT(clip->length(), 0) << name;
    }
}

TEST_F(Sounds, APositionedSoundIsAChildOfItsEmitterAndGoesWithIt) {
    Object* emitter = engine::CreateObject("ball");
    emitter->transform()->SetPosition({1, 2, 0});
    Audio().PlayByName(EnumName(AudioEnum::clearbubble), emitter, 0.5f, 1, false);
    ASSERT_EQ(emitter->transform()->childCount(), 1);
    // Held as a Ref, which turns false once the object is destroyed; a raw pointer could not be
    // tested after that.
    engine::Ref<Object> sound = emitter->GetChild(0);
    EXPECT_EQ(sound->name(), "Audio:clearbubble");
    EXPECT_EQ(sound->transform()->position(), engine::Vec3(1, 2, 0));
    ASSERT_EQ(engine::Audio::Played().size(), 1u);
    EXPECT_EQ(engine::Audio::Played()[0].source, sound->GetComponent<engine::AudioSource>()->id());
    EXPECT_FLOAT_EQ(engine::Audio::Played()[0].volume, 0.5f);

    engine::Destroy(emitter);
    // The destruction takes effect during a frame, so one is run before the reference is tested.
    eng_->Step();
    EXPECT_FALSE(sound);
    EXPECT_TRUE(Audio().GetAudioSource()) << "the shared source stays";
}

TEST_F(Sounds, TheSharedSourceOutlivesSceneLoads) {
    engine::SceneManager::Register("empty", [] {});
    engine::AudioSource* shared = Audio().GetAudioSource();
    ASSERT_TRUE(shared);
    engine::Ref<Object> audios = engine::Find("Audios");
    ASSERT_TRUE(audios);
    engine::SceneManager::LoadScene("empty");
    // Runs two frames so that the requested scene change has been carried out before the source is
    // looked at.
    eng_->Step(), eng_->Step();
    EXPECT_TRUE(audios);
    EXPECT_EQ(Audio().GetAudioSource(), shared);

    AudioManager::ForceKill();
    eng_->Step();
    EXPECT_FALSE(audios);
    EXPECT_TRUE(Audio().GetAudioSource()) << "the next use makes it anew";
}

TEST_F(Sounds, SceneLoopsFollowTheStoredMusicSetting) {
    engine::LogCapture log;
    Audio().CreatAudioSource(AudioEnum::gameBGM, "", true, 0.7f);
    engine::AudioSource* loop = Audio().GetSoundForm_DicScenseAudio(AudioEnum::gameBGM);
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->gameObject()->name(), "gameBGM");
    EXPECT_EQ(loop->clip->name(), "gameBGM");
    EXPECT_TRUE(loop->loop);
    // The 0.7 asked for at creation does not show: the stored setting decides the volume, and a
    // missing key means full volume.
    EXPECT_FLOAT_EQ(loop->volume, 1) << "music is on when not stored";

    // Tries to take a key already in use in both possible ways, by creating a source and by adding
    // an existing one, then looks up a key that was never added. Each attempt leaves its own log
    // message and the first source stays registered.
    Object* other = engine::CreateObject("other");
    other->AddComponent<engine::AudioSource>();
    Audio().CreatAudioSource(AudioEnum::gameBGM, "again", true, 1);
    Audio().AddSoundTo_DicScenseAudio(AudioEnum::gameBGM, other);
    EXPECT_EQ(Audio().GetSoundForm_DicScenseAudio(AudioEnum::gameBGM), loop) << "the first one stays";
    EXPECT_FALSE(engine::Find("again"));
    EXPECT_EQ(Audio().GetSoundForm_DicScenseAudio(AudioEnum::mapBg), nullptr);
    EXPECT_TRUE(log.Contains("There is have the audiosource here"));
    EXPECT_TRUE(log.Contains("Exist the key"));
    EXPECT_TRUE(log.Contains("There is no key here"));

    engine::Settings::SetInt("Music", 1);
    Audio().ContralsLoopSound();
    EXPECT_FLOAT_EQ(loop->volume, 1);
    // Sets this one source's volume directly, after the setting had put it at 1.
    Audio().SetAudioSource(AudioEnum::gameBGM, 0.4f);
    EXPECT_FLOAT_EQ(loop->volume, 0.4f);
    EXPECT_TRUE(Played().empty()) << "made, not started";
}

TEST_F(Sounds, TheLevelMusicDucksForOneAndAHalfSeconds) {
    auto* music = engine::CreateObject("Music (1)")->AddComponent<engine::AudioSource>();
    Audio().UpdateBGMusic();
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    // Runs 85 frames, about 1.42 s; the next wait adds 13 and reaches about 1.63 s, so the return
    // to full volume must fall between the two.
    Seconds(1.4f);
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(music->volume, 1);
}

// The level scene's own clip holder: the combo clips play on it, muted while sound is off.
TEST(SoundHolder, PlaysTheSceneClipsAtTheStoredSoundSetting) {
    for (int sound : {1, 0}) {
        testsupport::LevelScene run(0, 20, "1 1 1 1 1 1 1 1 1 1 1\n");
        engine::Settings::SetInt("Sound", sound);
        ASSERT_TRUE(run.UntilPlaying());
        ASSERT_TRUE(SoundBase::Instance);
        EXPECT_EQ(SoundBase::Instance->swish.size(), 3u);
        // Drops what the level's start has played, so the single entry expected below is the combo
        // clip.
        engine::Audio::ClearPlayed();
        mainscript::Instance->ComboCount(2);
        const auto& played = engine::Audio::Played();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, "combo_2");
        // With sound off the clip is still played and recorded, but at volume 0, unlike the
        // manager's effects, which leave no record at all.
        EXPECT_FLOAT_EQ(played[0].volume, static_cast<float>(sound));
    }
}

}  // namespace

namespace {

TEST(LevelMusic, StartsWithTheLevelUnlessTheStoredMusicIsOff) {
    // Here -1 leaves the key unstored, which must start the music just as 1 does.
    for (int music : {-1, 1, 0}) {
        SCOPED_TRACE(music);
        testsupport::LevelScene run(0, 20, "1 1 1 1 1 1 1 1 1 1 1\n");
        if (music >= 0) engine::Settings::SetInt("Music", music);
        ASSERT_TRUE(run.UntilPlaying());
        engine::Object* o = engine::Find("Music (1)");
        ASSERT_NE(o, nullptr);
        auto* source = o->GetComponent<engine::AudioSource>();
        EXPECT_EQ(source->isPlaying(), music != 0);
        EXPECT_TRUE(source->loop);
    }
}

}  // namespace

namespace {

TEST(LevelSound, TheControllersOwnSourceIsSilentWhileNoSoundIsSet) {
    for (int noSound : {0, 1}) {
        SCOPED_TRACE(noSound);
        testsupport::LevelScene run(0, 20, "1 1 1 1 1 1 1 1 1 1 1\n");
        engine::Settings::SetInt("noSound", noSound);
        ASSERT_TRUE(run.UntilPlaying());
        engine::AudioSource* own = mainscript::Instance->GetThisAudioSource();
        ASSERT_NE(own, nullptr);
        // Neither outcome expects 1, so a single frame shows that the controller wrote the volume
        // itself.
        own->volume = 1;
        run.Step();
        EXPECT_FLOAT_EQ(own->volume, noSound ? 0 : 0.5f) << "set again every frame";
    }
}

}  // namespace

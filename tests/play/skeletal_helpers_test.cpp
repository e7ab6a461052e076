// The skeletal helpers on the real level scene: the colour-ball burst (played once per burst, the
// caller's actions kept for every later burst, played where a colour ball stops), the animation
// list of an overlay, the second skeleton kind's burst, and the small scene components.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "field/CreatSpine.h"
#include "field/ball.h"
#include "play/DragonAnimationManager.h"
#include "play/LevelCounter.h"
#include "play/ParticleSorting.h"
#include "play/SoundBase.h"
#include "play/SoundParticle.h"
#include "play/SpineAnimationManager.h"
#include "play/SpineExtend.h"
#include "shared/SceneNames.h"
#include "support/level_scene.h"

using engine::Object;
using testsupport::LevelScene;
using Moment = SpineAnimationManager::SpineAnimationEvevnt;

namespace {

// Drives skeletal animations inside a running level and checks what reaches their tracks. Each
// test starts on its own level scene that has already reached play, because the burst manager
// takes its skeleton from the scene. A test asks the manager for a burst and then reads that same
// skeleton back through Burst(). Game time moves when the scene is stepped, so right after a call
// the track and the logged actions show what the call itself did.
class SkeletalHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<LevelScene>(0, 20, "2 2 2 2 2 2 2 2 2 2 2\n");
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use the
        // scene without checking it again.
        ASSERT_TRUE(run->UntilPlaying());
    }
    // Reads the manager's field anew on each call. It may be null before the current scene has
    // played a burst, and it names another object after a scene load, so a pointer kept from it
    // must not be used across a load.
    engine::SkeletonAnimation* Burst() { return SpineAnimationManager::Instance().ColorBallSpine.get(); }
    std::unique_ptr<LevelScene> run;
};

TEST_F(SkeletalHelpers, EachBurstPlaysActiveOnceFromTheStartWhereItIsAsked) {
    SpineAnimationManager& bursts = SpineAnimationManager::Instance();
    bursts.PlayColorballSpineAnimation({1, 2, 0}, Moment::start, nullptr);
    ASSERT_NE(Burst(), nullptr) << "the scene's \"ColorBallAni2\"";
    EXPECT_EQ(Burst()->gameObject()->name(), scene_names::kColorBallAni2);
    engine::TrackEntry* first = Burst()->GetCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->animation, "active");
    EXPECT_FALSE(first->loop);
    EXPECT_FLOAT_EQ(Burst()->transform()->position().x, 1);
    EXPECT_FLOAT_EQ(Burst()->transform()->position().y, 2);
    // A null action must leave all three moments empty, not just the one named in the call, since
    // whatever is subscribed runs again at later bursts.
    EXPECT_TRUE(Burst()->onStart.empty() && Burst()->onEnd.empty() && Burst()->onComplete.empty())
        << "no action, nothing subscribed";

    // Moves the first entry past time 0. Without this the time check below would also pass if the
    // second call had left the old entry running.
    run->Step(20);
    bursts.PlayColorballSpineAnimation({-1, 0, 0}, Moment::start, nullptr);
    engine::TrackEntry* second = Burst()->GetCurrent(0);
    EXPECT_EQ(second->animation, "active");
    EXPECT_FLOAT_EQ(second->time, 0) << "the second burst starts again from the start";
    // Sixty steps outlast the animation. The finished entry then stays on track 0, which is why
    // its pointer still equals `second`.
    run->Step(60);
    EXPECT_TRUE(Burst()->GetCurrent(0)->completedOnce());
    EXPECT_EQ(Burst()->GetCurrent(0), second) << "played once, it does not loop or queue another";
}

TEST_F(SkeletalHelpers, AnActionGivenOnceRunsAtItsMomentOfEveryLaterBurst) {
    SpineAnimationManager& bursts = SpineAnimationManager::Instance();
    // One shared log for all actions, so that the order between different moments is checked and
    // not only how often each one ran.
    std::vector<std::string> ran;
    bursts.PlayColorballSpineAnimation({0, 0, 0}, Moment::start, [&] { ran.push_back("start"); });
    // The end action is subscribed before the new burst replaces the old one, so it already runs
    // for the first burst; the start action from the first call then runs again.
    bursts.PlayColorballSpineAnimation({0, 0, 0}, Moment::end, [&] { ran.push_back("end"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"start", "end", "start"}))
        << "the second burst ends the first and starts itself";
    ran.clear();
    // Replacing a burst that is still running gives end but not complete, so the action added here
    // stays silent until a burst plays through.
    bursts.PlayColorballSpineAnimation({0, 0, 0}, Moment::complete, [&] { ran.push_back("complete"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"end", "start"}));
    ran.clear();
    run->Step(60);  // "active" lasts 0.8 s
    // Finishing gives complete alone. The end moment waits until another animation takes the
    // track, as the next call shows.
    EXPECT_EQ(ran, (std::vector<std::string>{"complete"}));
    ran.clear();
    bursts.PlayColorballSpineAnimation({0, 0, 0}, Moment::start, nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"end", "start"})) << "a burst without an action still runs the old ones";
}

TEST_F(SkeletalHelpers, AColourBallStoppingInTheFieldBurstsWhereItStops) {
    ASSERT_TRUE(run->LoadCatapult(BallColor::red));
    engine::Ref<Object> shot = run->Catapult();
    shot->GetComponent<ball>()->SetBoost(BoostType::ColorBallBoost);
    int started = 0;
    // Called to subscribe the counter: actions stay for later bursts, so the one the game plays at
    // the stop raises it too. The y of -20 parks the skeleton outside the range checked below, so
    // a burst that failed to move it would be noticed.
    SpineAnimationManager::Instance().PlayColorballSpineAnimation({0, -20, 0}, Moment::start, [&] { ++started; });
    // The subscribing burst has already counted itself, so the counter goes back to 0 and the 1
    // expected later belongs to the shot.
    started = 0;
    // Lets the subscribing burst run out before the shot; the sound list is then emptied so that
    // it holds the shot's sounds only.
    run->Step(60);
    engine::Audio::ClearPlayed();
    run->Shoot(0.01f, 3);
    ASSERT_TRUE(run->RunUntil([&] { return started > 0; }, 120)) << "the colour ball stopped without a burst";
    EXPECT_EQ(started, 1);
    EXPECT_LT(Burst()->transform()->position().y, 6) << "at the stop, not where the last burst was";
    EXPECT_GT(Burst()->transform()->position().y, 3);
    EXPECT_NEAR(Burst()->transform()->position().x, 0, 0.7f);
    const auto& played = engine::Audio::Played();
    // Searches the whole list, as the shot may play other clips before or after this one.
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](auto& p) { return p.clip == "rainbowExplode"; }));
}

TEST_F(SkeletalHelpers, TheBurstIsLookedUpAgainInTheNextLevelScene) {
    SpineAnimationManager::Instance().PlayColorballSpineAnimation({0, 0, 0}, Moment::start, nullptr);
    // A Ref turns false once its object is destroyed, so it can still be asked about the old
    // skeleton after the load, where a raw pointer would dangle.
    engine::Ref<engine::SkeletonAnimation> old = Burst();
    ASSERT_TRUE(old);
    run->Load();
    run->Step(2);
    EXPECT_FALSE(old) << "the old scene's burst is gone";
    // The manager outlives the scene, so it has to find the new scene's skeleton here instead of
    // playing on the one that is gone.
    SpineAnimationManager::Instance().PlayColorballSpineAnimation({0, 0, 0}, Moment::start, nullptr);
    ASSERT_NE(Burst(), nullptr);
    EXPECT_EQ(Burst()->GetCurrent(0)->animation, "active");
}

TEST_F(SkeletalHelpers, TheAnimationListOfAnOverlayAndOfNone) {
    Object* holder = engine::CreateObject("ballHolder");
    auto* maker = holder->AddComponent<CreatSpine>();
    maker->Creat("bomb", holder);
    // Creat fills the list anew each time: after "misty" below, neither of these two names is
    // left.
    EXPECT_EQ(maker->mlist, (std::vector<std::string>{"idle", "baozhapaopao_vfx"}));
    maker->Creat("misty", holder);
    EXPECT_EQ(maker->mlist, std::vector<std::string>{"miwupaopao"}) << "the mist's skeleton sits on a hidden child";
    // No burst has been played in this scene yet, so there is nothing to list; after the burst
    // below the same call gives "active".
    EXPECT_EQ(SpineExtend::GetSpineStatueList(Burst()), std::vector<std::string>{});
    SpineAnimationManager::Instance().PlayColorballSpineAnimation({0, 0, 0}, Moment::start, nullptr);
    EXPECT_EQ(SpineExtend::GetSpineStatueList(Burst()), std::vector<std::string>{"active"});
    EXPECT_TRUE(SpineExtend::GetSpineStatueList(nullptr).empty());
}

TEST_F(SkeletalHelpers, TheArmatureBurstAndTheSmallSceneComponents) {
    DragonAnimationManager::Instance().ColorBall_PlayAnimationg({1, 1, 0});
    engine::Armature* armature = DragonAnimationManager::Instance().ColorBallArmature.get();
    ASSERT_NE(armature, nullptr) << "the scene's \"ColorBallAni\"";
    EXPECT_EQ(armature->lastAnimationName(), "active");
    EXPECT_TRUE(armature->isPlaying());
    EXPECT_FLOAT_EQ(armature->transform()->position().x, 1);

    // A particle system sorted onto the layer with id 2.
    Object* sparks = engine::CreateObject("Sparks");
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    // The order is set before the next step, in which the component passes it to the particle
    // system together with the layer name.
    sparks->AddComponent<ParticleSorting>()->sortingOrder = 7;
    run->Step();
    EXPECT_EQ(particles->sortingLayerName, engine::SortingLayers::NameOf(2));
    EXPECT_EQ(particles->sortingOrder, 7);

    // An animation's sound hooks play the scene's clips on the object's own source.
    Object* emitter = engine::CreateObject("Emitter");
    emitter->AddComponent<engine::AudioSource>();
    emitter->AddComponent<SoundParticle>();
    // Both clips must be there before the checks below use them: swish[0] on an empty list would
    // be undefined behaviour.
    ASSERT_TRUE(SoundBase::Instance && !SoundBase::Instance->swish.empty() && SoundBase::Instance->hit);
    engine::Audio::ClearPlayed();
    // The handlers are reached by name. Their order fixes the entries below: "Stop" gives the
    // swish at 0, "Hit" the hit clip at 1.
    emitter->SendMessage("Stop");
    emitter->SendMessage("Hit");
    const auto& played = engine::Audio::Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, SoundBase::Instance->swish[0]->name());
    EXPECT_EQ(played[1].clip, SoundBase::Instance->hit->name());

    // The level counter's object stays across scene loads; the count is the controllers made.
    const int counted = LevelCounter::levelsCounted;
    // The count is static and may carry over from earlier tests in the same process, so the test
    // compares with this starting value: one more counter, and the load adds none.
    EXPECT_GE(counted, 1);
    engine::CreateObject("LevelCounter")->AddComponent<LevelCounter>();
    run->Step();
    ASSERT_TRUE(LevelCounter::THIS);
    run->Load();
    run->Step(2);
    EXPECT_TRUE(LevelCounter::THIS) << "kept across the load";
    EXPECT_EQ(LevelCounter::levelsCounted, counted + 1);
}

}  // namespace

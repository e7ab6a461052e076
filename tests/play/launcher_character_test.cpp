// The launcher character: which animation each request of the play shows, and when.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton.h"
#include "play/PeopleContranl.h"
#include "support/level_scene.h"

using testsupport::LevelScene;

namespace {

// Runs requests against the armature of a real level and watches them in two ways: the last
// animation asked of PeopleContranl, and the list of animations the armature reports as started. A
// test first sets a known look with Showing, makes its request, then steps the level for as long
// as the rule under test needs. The armature pointer is borrowed from the scene, so it is good
// only while `run` lives.
class Character : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<LevelScene>(3, 20, "1 1 2 2 3 3 1 1 2 2 3\n");
        ASSERT_TRUE(run->UntilPlaying());
        people = PeopleContranl::Armature();
        ASSERT_NE(people, nullptr);
        // The listener stays attached for the whole test and also hears the plays made by Showing,
        // which therefore empties the list afterwards.
        people->onStart.push_back([this](const std::string& a) { started.push_back(a); });
    }
    /// Shows `state` as if a request had just played it, with nothing pending.
    void Showing(PeopleStatue state) {
        // Plays straight on the armature, past the request rules, so any look can be set up
        // whatever was showing before.
        people->Play(PeopleContranl::StatueName(state), 1);
        started.clear();
    }
    std::string Last() const { return PeopleContranl::LastAnimation(); }
    // Sixty frames make a second; a leftover part of a frame is dropped.
    void Seconds(float s) { run->Step(static_cast<int>(s * 60)); }

    std::unique_ptr<LevelScene> run;
    engine::Armature* people = nullptr;
    std::vector<std::string> started;
};

TEST_F(Character, EachRequestByWhatShows) {
    struct Case {
        const char* what;
        PeopleStatue showing;
        // The request: the guarded form (`once` true), the polite or the exclusive form.
        enum Form { Guarded, Polite, Exclusive } form;
        PeopleStatue asked;
        const char* shownAtOnce;
    };
    // What shows decides as much as what is asked: Look1_3 is refused over Reward but replaces
    // Look1_2, and a polite Like starts at once over Respiratory but waits behind Reward.
    for (const Case& c : {
             Case{"aiming during a boost's pose", PeopleStatue::Se, Case::Guarded, PeopleStatue::Look1_1, "Se"},
             Case{"the shot's look during a boost's pose", PeopleStatue::Se, Case::Guarded, PeopleStatue::Look2, "Se"},
             Case{"the shot's first look after the reward", PeopleStatue::Reward, Case::Guarded, PeopleStatue::Look1_3,
                  "Reward"},
             Case{"the shot's first look while aiming", PeopleStatue::Look1_2, Case::Guarded, PeopleStatue::Look1_3,
                  "Look1_3"},
             Case{"the shot after the joy", PeopleStatue::Like, Case::Guarded, PeopleStatue::Look2, "Look2"},
             Case{"a star while resting", PeopleStatue::Respiratory, Case::Guarded, PeopleStatue::Reward, "Reward"},
             Case{"joy while resting", PeopleStatue::Respiratory, Case::Polite, PeopleStatue::Like, "Like"},
             Case{"joy while the reward plays waits", PeopleStatue::Reward, Case::Polite, PeopleStatue::Like, "Reward"},
             Case{"the boost's end during its pose waits", PeopleStatue::Se, Case::Polite, PeopleStatue::Respiratory,
                  "Se"},
             Case{"few moves left", PeopleStatue::Look2, Case::Exclusive, PeopleStatue::Sad, "Sad"},
         }) {
        SCOPED_TRACE(c.what);
        Seconds(2);  // whatever an earlier case left pending has run
        Showing(c.showing);
        // The second argument picks the overload: a bool selects the guarded form, a null action
        // the polite one.
        if (c.form == Case::Guarded) PeopleContranl::SettingPeopleStatue(c.asked, true);
        else if (c.form == Case::Polite) PeopleContranl::SettingPeopleStatue(c.asked, nullptr);
        else PeopleContranl::SettingPeopleStatue2(c.asked, 1, nullptr);
        // Read without stepping a frame, so a request that waits still shows the old look here.
        EXPECT_EQ(Last(), c.shownAtOnce);
    }
}

TEST_F(Character, APoliteRequestStartsOnceTheRunningAnimationHasCompleted) {
    // Checked once a second from 1 s on.
    Showing(PeopleStatue::Reward);  // 1 s long
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Like, nullptr);
    Seconds(0.9f);
    EXPECT_EQ(Last(), "Reward");
    // At 2.1 s in all, both the end of the reward and the check after it have passed.
    Seconds(1.2f);
    EXPECT_EQ(Last(), "Like");
    EXPECT_EQ(started, std::vector<std::string>{"Like"});

    Seconds(2);
    Showing(PeopleStatue::Sad);  // 1.5 s long
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Respiratory, nullptr);
    // Sad ends at 1.5 s, but the check at 1 s found it running and the next comes at 2 s. So Sad
    // is still the last look at 1.5 s, and Respiratory has taken over by 2.1 s.
    Seconds(1.5f);
    EXPECT_EQ(Last(), "Sad") << "still playing at the first check";
    Seconds(0.6f);
    EXPECT_EQ(Last(), "Respiratory");
    EXPECT_EQ(started, std::vector<std::string>{"Respiratory"});
}

TEST_F(Character, TheHeldAimRepeatsItsLookUntilTheShot) {
    Showing(PeopleStatue::Respiratory);
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Look1_1, true);
    Seconds(0.2f);
    EXPECT_EQ(Last(), "Look1_1");
    Seconds(0.2f);
    EXPECT_EQ(Last(), "Look1_2") << "0.3 s after the first look";
    // This reaches 3.4 s: Look1_1 started at 0, Look1_2 at 0.3 s and again at 3.3 s.
    Seconds(3);
    EXPECT_EQ(started, (std::vector<std::string>{"Look1_1", "Look1_2", "Look1_2"})) << "again 3 s later";
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Look1_3, true);
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Look2, true);
    EXPECT_EQ(Last(), "Look2");
    started.clear();
    // Long enough for two more repeats at 3 s intervals, had the shot left them running.
    Seconds(7);
    EXPECT_TRUE(started.empty()) << "the shot stops the repeating look";
}

TEST_F(Character, TheExclusiveRequestPlaysOnceIn075Seconds) {
    Showing(PeopleStatue::Respiratory);
    int actions = 0;
    PeopleContranl::SettingPeopleStatue2(PeopleStatue::Sad, 1, [&] { ++actions; });
    Seconds(0.5f);
    // Half a second after the first request this lies inside the 0.75 s, so nothing new starts,
    // yet its action still counts. The request at 1 s is past that time and plays again.
    PeopleContranl::SettingPeopleStatue2(PeopleStatue::Sad, 1, [&] { ++actions; });
    EXPECT_EQ(started, std::vector<std::string>{"Sad"});
    EXPECT_EQ(actions, 2) << "the action runs even when the request is refused";
    Seconds(0.5f);
    PeopleContranl::SettingPeopleStatue2(PeopleStatue::Sad, 1, nullptr);
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(Character, TheBoostSwapBlocksOnlyTheGuardedRequest) {
    Showing(PeopleStatue::Respiratory);
    // Set by hand, with no swap running, so that the flag alone is what refuses the guarded
    // request.
    mainscript::Instance->IsChangingBoost = true;
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Reward, true);
    EXPECT_EQ(Last(), "Respiratory");
    PeopleContranl::SettingPeopleStatue(PeopleStatue::Like, nullptr);
    EXPECT_EQ(Last(), "Like");
    PeopleContranl::SettingPeopleStatue2(PeopleStatue::Sad, 1, nullptr);
    EXPECT_EQ(Last(), "Sad");
    mainscript::Instance->IsChangingBoost = false;
}

TEST_F(Character, AnAimedShotEndsOnTheShotsLook) {
    Showing(PeopleStatue::Respiratory);
    // Here the level's own aim and shot make the requests. Only the first and the last look are
    // checked, so the looks in between are left open.
    run->Shoot(0.5f, 3);
    EXPECT_EQ(started.front(), "Look1_1") << "the aim";
    EXPECT_EQ(Last(), "Look2") << "the shot";
}

}  // namespace

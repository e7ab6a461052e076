// The tutorials: each tutorial level's steps tapped through where the windows point (as the
// scripted runs tap them, through the tappable buttons), the spotlight's holes on their targets,
// the level help cards, and a tutorial shown once on one data folder with its free boost given once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "field/MGameSwitch.h"
#include "play/DarkEffect.h"
#include "play/LeadClickLogic.h"
#include "play/LeadPanel.h"
#include "play/ThreadManager.h"
#include "play/Tutorial.h"
#include "progress/InitScript.h"
#include "progress/ScreenState.h"
#include "progress/UIManager.h"
#include "support/level_scene.h"

namespace {

using testsupport::LevelScene;

// Plays the tutorials as a player would: waits for a step by its name, finds a tappable button by
// part of its path, feeds a press and a release at its centre, and then reads the panel, the game
// switches and the spotlight. The wait for a step comes before the wait for its button, because a
// window shows a moment before its button reacts. The switches and settings are global and read
// through static calls, so they are checked both while a window is open and after it has closed.
// The last tests start the game as a separate process twice on one folder, so that what the first
// run saved decides what the second shows.
struct Tap {
    const char* step;    // the step shown before the tap
    const char* button;  // a part of the tapped button's path
};

// The tappable button whose path holds `part`, top-most first; null when none.
nlohmann::json Button(const std::string& part) {
    // The match is a plain substring and the first hit wins. "Step/btn" does not fit a path with
    // "Step1/btn", so a part must be spelled as in the path and be long enough to single out one
    // button.
    for (const auto& b : progress::TappableButtons())
        if (b["path"].get<std::string>().find(part) != std::string::npos) return b;
    // Becomes a JSON null, which the callers test with is_null() before they read a position.
    return nullptr;
}

// Press and release at a button's centre (script pixels, y from the top), held a few frames.
void TapAt(LevelScene& scene, const nlohmann::json& b) {
    // The button's y counts from the top and the pointer's from the bottom, so it is flipped: an
    // sy of 200 becomes kScreenHeight - 200.
    engine::Vec2 p{b["sx"].get<float>(), engine::Camera::kScreenHeight - b["sy"].get<float>()};
    engine::Input::FeedPointerDown(p);
    // The frames between press and release let the game see the pointer held down; the one after
    // the release lets it handle the click before the caller checks anything.
    scene.Step(3);
    engine::Input::FeedPointerUp(p);
    scene.Step();
}

// Waits for the button (bound 0.2 s after its window shows) and taps it; false when none comes.
bool TapWhenBound(LevelScene& scene, const std::string& part) {
    nlohmann::json b;
    // The assignment inside the condition keeps the button found by the last try, so the tap uses
    // the position it has in that very frame.
    if (!scene.RunUntil([&] { return !(b = Button(part)).is_null(); }, 200)) return false;
    TapAt(scene, b);
    return true;
}

// Waits for a named step. Current() is tested first because it is null while no panel is open. The
// limit of 900 turns a step that never comes into a failed test instead of an endless loop.
bool UntilStep(LevelScene& scene, const std::string& name) {
    return scene.RunUntil([&] { return LeadPanel::Current() && LeadPanel::Current()->StepName() == name; }, 900);
}

TEST(TutorialPanel, EachTutorialLevelIsTappedThroughWhereItsWindowsPoint) {
    struct Case {
        int level;
        std::vector<Tap> taps;
        bool shoots;  // the last tap also aims and shoots
    };
    // Each tap names the step that must be showing before it, so a level's list is also the order
    // of its tutorial: level 1 goes through two windows, level 2 through one.
    const std::vector<Case> cases = {
        {1, {{"ShowLeadWindow", "Step1/btn"}, {"LeadPlaySwipeScreen", "Step2"}}, true},
        {2, {{"LeadPlayChangeball", "Step/Point"}}, false},
        {3, {{"LeadPlayShowBallAgainstTheWall", "point (16)"}}, true},
        {7, {{"ShowLead7Window", "Lead7Windows"}}, false},
        {8, {{"LeadPlayUseProp_Rainbow_showWindows", "Step/btn"}, {"LeadPlayUseProp_Rainbow_Step2", "ClickArea"}}, false},
        {13, {{"LeadPlayUseProp_Rainbow_showWindows", "Step/btn"}, {"LeadPlayUseProp_Rainbow_Step2", "ClickArea"}}, false},
        {18, {{"LeadPlayUseProp_Rainbow_showWindows", "Step/btn"}, {"LeadPlayUseProp_Rainbow_Step2", "ClickArea"}}, false},
        {21, {{"AddElementLead", "AddElementLead"}}, false},
        {61, {{"AddElementLead", "AddElementLead"}}, false},
    };
    for (const Case& c : cases) {
        LevelScene scene(c.level, 3, LevelScene::WithTutorial{});
        const std::string what = "level " + std::to_string(c.level);
        for (const Tap& t : c.taps) {
            ASSERT_TRUE(UntilStep(scene, t.step)) << what << ": " << t.step;
            // Checked before each tap and not only the first, so the game must also stay blocked
            // when one step hands over to the next.
            EXPECT_FALSE(MGameSwitch::GetGameLogicActiveStatue()) << what << ": no aiming under the window";
            EXPECT_TRUE(ThreadManager::GetExistLeadPanelStatue()) << what;
            ASSERT_TRUE(TapWhenBound(scene, t.button)) << what << ": nothing to tap at " << t.button;
        }
        const float moves = LevelData::LimitAmount();
        // The panel needs some frames to close after the last tap, and the switches are checked
        // once it has gone.
        ASSERT_TRUE(scene.RunUntil([] { return !LeadPanel::Current(); }, 60)) << what << ": the panel closes";
        EXPECT_TRUE(MGameSwitch::GetGameLogicActiveStatue()) << what;
        EXPECT_FALSE(MGameSwitch::LeadManager::IsBanChangeBall()) << what;
        EXPECT_FALSE(ThreadManager::GetExistLeadPanelStatue()) << what;
        std::vector<UIPanelType> open = UIManager::Instance().OpenPanels();
        // The UI manager keeps its own list of open panels, so a panel that is no longer current
        // could still be listed there.
        EXPECT_EQ(std::count(open.begin(), open.end(), UIPanelType::LeadPanel), 0) << what;
        if (c.shoots) {
            EXPECT_LE(LevelData::LimitAmount(), moves) << what << ": the tap that ends it shoots";
        }
    }
}

TEST(TutorialPanel, TheBoostLevelsMakeTheirBoostFreeAndFireIt) {
    struct Case {
        int level;
        BoostType boost;
    };
    for (Case c : {Case{8, BoostType::ColorBallBoost}, Case{13, BoostType::FiveBallsBoost}, Case{18, BoostType::FireBallBoost}}) {
        LevelScene scene(c.level, 3, LevelScene::WithTutorial{});
        const std::string what = "level " + std::to_string(c.level);
        ASSERT_TRUE(UntilStep(scene, "LeadPlayUseProp_Rainbow_showWindows")) << what;
        // Each comparison also demands "off" for the boosts that are not this level's: level 13
        // expects both infinite switches false and a stock of 3, level 8 only the colour ball
        // switch true and a stock of 0.
        EXPECT_EQ(MGameSwitch::PropManage::GetInfiniteColorBall(), c.boost == BoostType::ColorBallBoost) << what;
        EXPECT_EQ(MGameSwitch::PropManage::GetInfiniteFireball(), c.boost == BoostType::FireBallBoost) << what;
        EXPECT_EQ(engine::Settings::GetInt("FiveBallsBoost", 0), c.boost == BoostType::FiveBallsBoost ? 3 : 0) << what;
        EXPECT_TRUE(MGameSwitch::LeadManager::IsBanChangeBall()) << what;
        ASSERT_TRUE(TapWhenBound(scene, "Step/btn")) << what;
        ASSERT_TRUE(UntilStep(scene, "LeadPlayUseProp_Rainbow_Step2")) << what;
        // The shade and the spotlight's hole lie on this boost's button.
        engine::Object* button = engine::Find(scene_names::kCanvas)->Find(c.boost == BoostType::ColorBallBoost ? scene_names::kColorBallButton
                                                                          : c.boost == BoostType::FiveBallsBoost ? scene_names::kFiveMovesButton
                                                                                                                  : scene_names::kFireBallButton);
        // The button's place on the screen is the reference for both the hole and the tap area.
        // This y counts from the bottom and the hole's from the top, hence the subtraction below;
        // two pixels of difference are allowed.
        engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(button->transform()->position());
        auto* dark = engine::Find(scene_names::kMainCameraUI)->GetComponent<DarkEffect>();
        ASSERT_TRUE(dark->isActiveAndEnabled()) << what;
        ASSERT_EQ(dark->ItemDatas().size(), 1u) << what;
        EXPECT_NEAR(dark->ItemDatas()[0].x, at.x, 2) << what;
        EXPECT_NEAR(dark->ItemDatas()[0].y, engine::Camera::kScreenHeight - at.y, 2) << what;
        nlohmann::json area = Button("ClickArea");
        ASSERT_FALSE(area.is_null()) << what;
        EXPECT_NEAR(area["sx"].get<float>(), at.x, 2) << what;
        // The list of played sounds is not emptied here, so only its growth over the tap shows
        // that something was played.
        const int playsBefore = static_cast<int>(engine::Audio::Played().size());
        TapAt(scene, area);
        EXPECT_GT(static_cast<int>(engine::Audio::Played().size()), playsBefore) << what << ": the boost goes off";
        EXPECT_FALSE(MGameSwitch::LeadManager::IsBanChangeBall()) << what;
        // Gives the boost time to be used and the panel time to go before the stock and the
        // spotlight are read.
        scene.Run(60);
        // The gifts work in two ways. Five balls are given as stock and one is spent, so 3 becomes
        // 2. The other two are free through their switch, so their stock stays 0 and the boost in
        // use is what shows that they fired.
        if (c.boost == BoostType::FiveBallsBoost) {
            EXPECT_EQ(engine::Settings::GetInt("FiveBallsBoost", 0), 2) << what << ": three given, one used";
        } else {
            EXPECT_EQ(InitScript::Instance->UsingBoostTypeNumber(), static_cast<int>(c.boost)) << what;
            EXPECT_EQ(engine::Settings::GetInt(EnumName(c.boost), 0), 0) << what << ": the free boost costs no stock";
        }
        EXPECT_FALSE(dark->isActiveAndEnabled()) << what << ": the spotlight goes with the panel";
    }
}

TEST(TutorialPanel, TheWallShotsHolesAreOnTheLauncherTheWallAndTheBubble) {
    LevelScene scene(3, 3, LevelScene::WithTutorial{});
    ASSERT_TRUE(UntilStep(scene, "LeadPlayShowBallAgainstTheWall"));
    scene.Step(15);  // the taps are bound
    auto* dark = engine::Find(scene_names::kMainCameraUI)->GetComponent<DarkEffect>();
    ASSERT_TRUE(dark->isActiveAndEnabled());
    // The order is fixed: launcher bubble, wall point, bubble to reach. ItemDatas() uses the same
    // indexes, so entry 2 there is the hole of target 2 here.
    ASSERT_EQ(dark->_items.size(), 3u);
    engine::Object* shooter = dark->_items[0].target.get();
    engine::Object* mark = dark->_items[1].target.get();
    engine::Object* target = dark->_items[2].target.get();
    ASSERT_TRUE(shooter && mark && target);
    EXPECT_EQ(shooter, scene.Catapult());
    EXPECT_EQ(target->tag(), shooter->tag()) << "the bubble to reach has the launcher's colour";
    EXPECT_EQ(mark->name(), "point (16)");
    // Each hole is where the player sees its target, y counted from the top.
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(target->transform()->position());
    // The position is worked out from the bubble itself and not from the hole's data, so a hole
    // left at an old place would be noticed.
    EXPECT_NEAR(dark->ItemDatas()[2].x, s.x, 1);
    EXPECT_NEAR(dark->ItemDatas()[2].y, engine::Camera::kScreenHeight - s.y, 1);
    // The marked point sits on the wall on the target's side, below the target.
    nlohmann::json b = Button("point (16)");
    ASSERT_FALSE(b.is_null());
    EXPECT_NEAR(dark->ItemDatas()[1].x, b["sx"].get<float>(), 1);
    // Compares two yes-or-no answers, so it holds for a target on either side: both points lie
    // left of 360 or neither does.
    EXPECT_EQ(b["sx"].get<float>() < 360, s.x < 360);
    // Both values count from the top, so the greater one is lower on the screen.
    EXPECT_GT(b["sy"].get<float>(), engine::Camera::kScreenHeight - s.y) << "the bubble is reached on the way up";

    // The area under the UI camera ends it as well, and switches the darkening off.
    engine::Object* area = engine::Find(scene_names::kMainCameraUI)->Find("Lead3Click");
    ASSERT_TRUE(area && area->activeSelf());
    // Calls the handler directly, without going through pointer input. The darkening and the game
    // switch change within the call, while the panel takes some frames to close, which is why only
    // the panel is waited for.
    area->GetComponent<LeadClickLogic>()->OnPointerDown({});
    EXPECT_FALSE(dark->enabled());
    EXPECT_TRUE(MGameSwitch::GetGameLogicActiveStatue());
    ASSERT_TRUE(scene.RunUntil([] { return !LeadPanel::Current(); }, 30));
    EXPECT_FALSE(area->activeSelf());
    // Nothing is expected afterwards: the call just has to return although there is no current
    // panel to end.
    area->GetComponent<LeadClickLogic>()->OnPointerDown({});  // a press once the panel is gone ends nothing
}

TEST(TutorialPanel, TapsBeforeTheBindingsAndSecondTapsChangeNothing) {
    LevelScene scene(1, 3, LevelScene::WithTutorial{});
    ASSERT_TRUE(UntilStep(scene, "ShowLeadWindow"));
    LeadPanel* lead = LeadPanel::Current();
    engine::Object* ok = lead->Lead1->Find("Step1/btn");
    // Invokes the click directly, because the button search may not find this button yet. The
    // window is showing but its action is not bound.
    ok->GetComponent<engine::Button>()->onClick.Invoke();
    // Leaves time for the early tap to take effect late, in case it had been remembered instead of
    // dropped.
    scene.Step(30);
    EXPECT_EQ(lead->StepName(), "ShowLeadWindow") << "the tap came before its binding";
    ASSERT_TRUE(TapWhenBound(scene, "Step1/btn"));
    ASSERT_TRUE(UntilStep(scene, "LeadPlaySwipeScreen"));
    // The same button again, now that its step is over: an old binding must not push the tutorial
    // past the swipe step.
    ok->GetComponent<engine::Button>()->onClick.Invoke();
    scene.Step(30);
    EXPECT_EQ(LeadPanel::Current()->StepName(), "LeadPlaySwipeScreen");
    // The game stays blocked, so the second tap has not ended the tutorial in some other way
    // either.
    EXPECT_FALSE(MGameSwitch::GetGameLogicActiveStatue());
}

TEST(TutorialCard, ALevelWithACardShowsItsOwnAndOthersHideIt) {
    struct Case {
        int level;
        int card;
    };
    // A card of -1 means that the level has none. Levels 9 and 10 must hide the card, while levels
    // 1 and 41 show numbers 0 and 12.
    for (Case c : {Case{1, 0}, Case{9, -1}, Case{10, -1}, Case{41, 12}}) {
        LevelScene scene(c.level, 3, LevelScene::WithTutorial{});
        scene.Step(2);
        const std::string what = "level " + std::to_string(c.level);
        EXPECT_EQ(Tutorial::ShownIndex(), c.card) << what;
        engine::Object* card = engine::Find("CanvasTutorial")->Find("Tutorial");
        EXPECT_EQ(card->activeSelf(), c.card >= 0) << what;
        // Has to come before the text check: -1 cast to size_t would be a huge index into the
        // texts.
        if (c.card < 0) continue;
        EXPECT_EQ(card->Find("Label")->GetComponent<engine::Text>()->text, Tutorial::kTexts[static_cast<size_t>(c.card)]);
        EXPECT_NE(card->Find("Picture")->GetComponent<engine::Image>()->sprite, nullptr) << what;
    }
    // Asks for the mapping without loading a level: 0 has no card, and level 17 gives card 10, so
    // a card's number does not follow from the level's by a fixed offset.
    EXPECT_EQ(Tutorial::CardIndex(0), -1);
    EXPECT_EQ(Tutorial::CardIndex(17), 10);
}

// ---- across runs of the game on one data folder ------------------------------------------------

nlohmann::json RunGame(const std::string& dir, int level, int frames) {
    // The state file lies in the data folder and is written by each run, so it has to be read
    // before the next run starts.
    const std::string state = dir + "/state.json";
    const std::string cmd = std::string(BUBBLE_BINARY_DIR) + "/app/bubble --headless --level " + std::to_string(level) +
                            " --frames " + std::to_string(frames) + " --data-dir " + dir + " --state-out " + state +
                            " >/dev/null 2>&1";
    // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot be
    // used in a function that returns one.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(state);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or broken file gives a discarded value instead of throwing.
    // The callers catch that with is_object().
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(TutorialOnce, ATutorialShowsOnceAndItsFreeBoostIsGivenOnce) {
    for (int level : {1, 13}) {
        // One folder for both runs of a level: it carries the memory that the tutorial was shown
        // and the boost given.
        const std::string dir = testsupport::TempFolder("tutorial-once");
        // No input is fed, so the tutorial is still open when the run stops after 400 frames;
        // merely showing it must be enough to count as shown.
        nlohmann::json first = RunGame(dir, level, 400);
        ASSERT_TRUE(first.is_object());
        ASSERT_TRUE(first["tutorial"].is_object()) << level;
        EXPECT_EQ(first["tutorial"]["level"], level);
        EXPECT_NE(std::find(first["panels"].begin(), first["panels"].end(), "LeadPanel"), first["panels"].end());
        // Left during the tutorial and started again: no tutorial and no second gift.
        nlohmann::json again = RunGame(dir, level, 400);
        ASSERT_TRUE(again.is_object());
        EXPECT_EQ(std::find(again["panels"].begin(), again["panels"].end(), "LeadPanel"), again["panels"].end()) << level;
        // A help card may still come up in the second run, as level 1 has one, so a step named
        // "Card" is accepted beside no tutorial at all.
        EXPECT_TRUE(again["tutorial"].is_null() || again["tutorial"]["step"] == "Card") << level;
        // For level 13 the stock stays at the 3 of the first run: none was used and none was
        // added. Level 1 gives no boost, so its stock is 0.
        EXPECT_EQ(again["boosts"]["FiveBallsBoost"], level == 13 ? 3 : 0) << level;
    }
}

}  // namespace

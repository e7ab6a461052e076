// The level map: locks and stars from the stored stars, the highest open level with its look and
// the character, taps on the buttons, and opening a level by program.
#include "MapFixture.h"

#include "engine/sprite.h"
#include "progress/SpriteText.h"
#include "progress/UIManager.h"
#include "progress/loadingPanel.h"

namespace {

// What a player sees on one level button, kept apart from the level's own fields so that the two
// can be compared.
struct Shown {
    bool locked;
    int stars;  // separate stars shown
};

// Reads the active flags of the lock and star objects and not IsLocked or StarsCount, so a button
// whose picture was not refreshed fails the test.
Shown Look(MapLevel* l) {
    int stars = (l->Star1->activeSelf() ? 1 : 0) + (l->Star2->activeSelf() ? 1 : 0) + (l->Star3->activeSelf() ? 1 : 0);
    return {l->Lock->activeSelf(), stars};
}

std::vector<int> Stars(int levels, int each) { return std::vector<int>(static_cast<size_t>(levels), each); }

}  // namespace

TEST_F(MapFixture, LocksStarsAndTheHighestOpenLevelFollowTheStoredStars) {
    struct Case {
        const char* what;
        std::vector<int> stars;  // of levels 1.. (the rest have none)
        // Only the levels named here are checked, as pairs of level number and expected look.
        std::vector<std::pair<int, Shown>> expect;
        int top;
    };
    // A level is open when the one before it has a star, and level 1 is open from the start. With
    // {2, 2, 2, 0, 2} level 5 is locked in spite of its own 2 stars, because level 4 has 0. Level
    // 6 is open because level 5 has 2, so the highest open level is 6 and not 4.
    const Case cases[] = {
        {"a fresh install", {}, {{1, {false, 0}}, {2, {true, 0}}, {90, {true, 0}}}, 1},
        {"two levels won", {3, 1}, {{1, {false, 3}}, {2, {false, 1}}, {3, {false, 0}}, {4, {true, 0}}}, 3},
        // Merged progress with a gap: the lock looks only at the level before.
        {"a gap before level 5", {2, 2, 2, 0, 2}, {{4, {false, 0}}, {5, {true, 2}}, {6, {false, 0}}, {7, {true, 0}}}, 6},
        {"a stored count above three", {4}, {{1, {false, 3}}, {2, {false, 0}}}, 2},
        {"all but the last won", Stars(89, 3), {{89, {false, 3}}, {90, {false, 0}}}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stars stored for one case must not count in the next: {4} sets only level 1 and needs
        // levels 2 to 5 of the case before to be empty.
        engine::Settings::DeleteAll();
        Open(c.stars);
        for (const auto& [n, want] : c.expect) {
            MapLevel* l = map->GetLevel(n);
            ASSERT_NE(l, nullptr) << n;
            Shown got = Look(l);
            EXPECT_EQ(got.locked, want.locked) << "level " << n;
            EXPECT_EQ(l->IsLocked, want.locked) << "level " << n;
            EXPECT_EQ(got.stars, want.stars) << "level " << n;
            // The pictures are indexed by star count, so with a stored 4 no index matches, while
            // the three separate stars still show.
            const engine::Ref<engine::Object>* solid[] = {&l->SolidStars0, &l->SolidStars1, &l->SolidStars2, &l->SolidStars3};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ((*solid[i])->activeSelf(), i == l->StarsCount)
                    << "level " << n << ": only the picture of its own count (none above three)";
        }
        EXPECT_EQ(map->GetLastestReachedLevel(), c.top);
        MapLevel* top = map->GetLevel(c.top);
        EXPECT_EQ(top->GetComponent<engine::SpriteRenderer>()->sprite, map->topUnlockButtonSprite);
        EXPECT_EQ(top->gameObject()->Find("Number/Text")->GetComponent<SpriteText>()->font, map->topUnlockNumberFont);
        EXPECT_EQ(map->CharacterLevel.get(), top);
        EXPECT_EQ(map->WaypointsMover->transform()->position(), top->PathPivot->transform()->position());
        // The camera stays at x 0 in every case, wherever on the map the highest open level lies.
        EXPECT_EQ(engine::Camera::main()->transform()->position().x, 0);
        // Level 1 has no level below it to compare with. For the others this checks that the
        // special look belongs to the highest open level and not to the one just under it.
        if (c.top > 1) {
            MapLevel* below = map->GetLevel(c.top - 1);
            EXPECT_NE(below->GetComponent<engine::SpriteRenderer>()->sprite, map->topUnlockButtonSprite);
        }
    }
}

// Two stars on level 1 open level 2 and leave level 3 locked, which gives one button of each kind.
TEST_F(MapFixture, ATapSelectsAnOpenLevelOnlyWhileNoPanelCoversTheMap) {
    Open({2});
    Listen();
    MapLevel* two = map->GetLevel(2);
    MapLevel* three = map->GetLevel(3);

    TapWorld(three->transform()->position());
    EXPECT_TRUE(selected.empty()) << "level 3 is locked";
    EXPECT_EQ(MGameDataInfo::LastOpenLevel(), 0) << "a locked level is not remembered";

    // The flag is set by hand in place of a panel. Both the press look and the selection have to
    // respect it.
    MapCamera::isBanMove = true;
    // The screen point is worked out once and used for both taps, which holds as long as the
    // camera does not move in between.
    engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(two->transform()->position());
    engine::Input::FeedPointerDown({s.x, s.y});
    engine_->Step();
    EXPECT_EQ(two->transform()->localScale().x, 1) << "no press look under a panel";
    engine::Input::FeedPointerUp({s.x, s.y});
    engine_->Step();
    EXPECT_TRUE(selected.empty());

    MapCamera::isBanMove = false;
    // Down and up are fed in separate frames, so the pressed size can be read between them. Fed
    // together, the enlarged button would never be seen.
    engine::Input::FeedPointerDown({s.x, s.y});
    engine_->Step();
    EXPECT_FLOAT_EQ(two->transform()->localScale().x, two->ClickScale) << "pressed";
    engine::Input::FeedPointerUp({s.x, s.y});
    engine_->Step();
    EXPECT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(MGameDataInfo::LastOpenLevel(), 2);
    EXPECT_FLOAT_EQ(two->transform()->localScale().x, 1) << "back to its size";
}

TEST_F(MapFixture, OpeningByProgramTapsTheButtonNowOrLater) {
    // One star on each of 20 levels opens levels 1 to 21, so no lock stands in the way of 12, 7 or
    // 8.
    Open(Stars(20, 1));
    Listen();
    map->SkipLevel(12, 0);
    // No frame runs before this check, so a delay of 0 has to select within the call itself.
    EXPECT_EQ(selected, std::vector<int>{12}) << "at once";
    map->SkipLevel(7, 1);
    // A delay of 1 second is 60 frames. After 59 nothing may have happened yet, and after 61 the
    // level must be selected.
    Run(59);
    EXPECT_EQ(selected.size(), 1u);
    Run(2);
    EXPECT_EQ(selected, (std::vector<int>{12, 7}));
    map->SkipLevel(8, 1);
    // The map goes while level 8 is still waiting. The 70 frames run past its second, so a delayed
    // call that outlived the map would be caught.
    engine::Destroy(map->gameObject());
    Run(70);
    EXPECT_EQ(selected.size(), 2u) << "dropped with the map";
}

TEST_F(MapFixture, BackFromALevelReopensTheNextAfterAWinAndTheSameAfterALoss) {
    struct Case {
        int last;
        bool won;
        int lastAfter;
        std::vector<int> opened;
    };
    // After a win on 4 the remembered level becomes 5 and 5 opens; after a loss on 5 it stays 5
    // and opens again. After a win on 90 it rises to 91, and nothing opens. All 90 levels have
    // stars, so a lock cannot be the reason.
    const Case cases[] = {{4, true, 5, {5}}, {5, false, 5, {5}}, {90, true, 91, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        Open(Stars(90, 3));
        Listen();
        selected.clear();
        MGameDataInfo::LastOpenLevel(c.last);
        MGameDataInfo::LastLevelIsWin(c.won);
        map->GameToMapToGame();
        EXPECT_EQ(MGameDataInfo::LastOpenLevel(), c.lastAfter);
        EXPECT_EQ(selected, c.opened);
        // The event is static and outlives this pass, so its handlers are removed before Listen
        // adds one for the next case.
        LevelsMap::LevelSelected.Clear();
    }
}

TEST_F(MapFixture, OpeningALevelStraightIntoPlayClosesNothingWhenItsStartPanelStaysShut) {
    Open(Stars(3, 2));
    UIManager& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GameStarPanel);  // stands for the map's own panel below
    // Level 9 must leave this count as it is. For level 2 the start panel adds one and is closed
    // again, then the loading panel adds one, which gives below + 1.
    size_t below = ui.StackCount();
    // What the progress keeper does with a level click: the level's start panel.
    LevelsMap::LevelSelected.Add([&ui](LevelsMap*, const LevelReachedEventArgs&) {
        // A panel of this type is already on the stack, so a new one is asked for. Entering the
        // open one again would leave no separate start panel to close.
        ui.PushNewPanel(UIPanelType::GameStarPanel);
    });

    map->SkipLevel1(9);  // locked: no start panel
    EXPECT_EQ(ui.StackCount(), below);
    EXPECT_NE(ui.GetOpeningPanel(), "loadingPanel(Clone)");

    map->SkipLevel1(2);
    EXPECT_EQ(ui.GetOpeningPanel(), "loadingPanel(Clone)");
    EXPECT_EQ(ui.StackCount(), below + 1) << "the start panel closed, the loading panel over the map's panel";
    EXPECT_EQ(loadingPanel::NextLoadType, loadingPanel::LoadpanelType::game);
}

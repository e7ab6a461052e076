// The map camera's size by the screen's shape, and the sprite cache's pictures by kind.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "progress/CameraSize.h"
#include "progress/LevelPanels.h"
#include "progress/TextureManager.h"

// The size depends on height over width, not on pixels: 1920/1080 and 1280/720 are both 1.78 and
// both give 7.1. Not each portrait shape has a size: 1.33 and 1.6 do, while 1000 x 1400, at 1.4,
// gets none.
TEST(CameraSize, PicksTheMapCameraSizeByTheScreensShape) {
    struct Case {
        float w, h;
        std::optional<float> size;
    };
    const Case cases[] = {
        {1080, 1920, 7.1f},  {720, 1280, 7.1f}, {1080, 2340, 8.45f}, {1080, 2232, 8.27f},
        {1080, 2220, 8.27f},  // 2.06: by the formula between 2 and 2.1
        {1080, 2160, 8.0f},  {1200, 1920, 6.4f}, {1536, 2048, 5.34f}, {1080, 1350, 5.0f},
        {1280, 720, std::nullopt},  // landscape keeps the scene's size
        {1000, 1400, std::nullopt},
    };
    for (const Case& c : cases) {
        auto got = CameraSize::SizeFor(c.w, c.h);
        // This must stop the test on a mismatch, because both optionals are dereferenced below.
        ASSERT_EQ(got.has_value(), c.size.has_value()) << c.w << "x" << c.h;
        if (got) {
            EXPECT_NEAR(*got, *c.size, 1e-4) << c.w << "x" << c.h;
        }
    }
}

TEST(TextureManager, GivesPicturesByKindAndNothingOutsideItsLists) {
    engine::Engine eng(engine::EngineConfig{});
    engine::Object* canvas = engine::CreateObject("UIManage");
    auto* t = canvas->AddComponent<TextureManager>();
    // Fills the picture lists that the lookups below read.
    progress::FillTextureManager(*t);

    auto gems = t->GetSprite(BubbleRewardType::Gold);
    ASSERT_NE(gems, nullptr);
    // The reward kind and the plain picture number lead to one cache entry, so the pointers are
    // equal. A number past the list, such as 40, gives null.
    EXPECT_EQ(t->GetSprite(0), gems) << "one cache by picture number";
    EXPECT_EQ(t->GetSprite(BubbleRewardType::None), nullptr);
    EXPECT_EQ(t->GetSprite(40), nullptr);
    EXPECT_NE(t->GetStartSprite(true), t->GetStartSprite(false));

    using K = GameTypeManage::GameCollectType;
    for (K k : {K::blue, K::green, K::red, K::violet, K::yellow, K::stone}) EXPECT_NE(t->GetBubele_ballchiSprite(k), nullptr);
    // These kinds have no ball picture, so callers must expect null for a valid kind.
    for (K k : {K::none, K::soap, K::bomb, K::lightning}) EXPECT_EQ(t->GetBubele_ballchiSprite(k), nullptr);
    EXPECT_EQ(t->GetBubele_ballchiSprite(K::red)->name(), "ball_red2");
    EXPECT_EQ(t->GetSpriteByType(K::none), nullptr) << "no icon for none";
    EXPECT_EQ(t->GetSpriteByType(K::soap), t->GetSpriteByType(K::soap));
    EXPECT_NE(t->GetBubele_ballchiSprite("ball_yellowmisty2"), nullptr) << "the field asks by name";
}

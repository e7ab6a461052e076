// The notice on screen while progress cannot be stored, gone once it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "game/game.h"
#include "support/level_scene.h"

namespace fs = std::filesystem;

namespace {

TEST(StorageNotice, ShowsWhileProgressCannotBeStoredAndGoesWhenItIs) {
    testsupport::ResetProcessState();
    const std::string data = testsupport::TempFolder("notice");
    fs::create_directories(data + "/settings.db");  // a folder where the store should be
    engine::EngineConfig cfg;
    cfg.dataDir = data;
    engine::Engine eng(cfg);
    game::RegisterGame();
    game::OpenFirstScene(0);
    eng.Run(3);
    engine::Object* label = engine::Find("StorageNotice/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Progress cannot be saved right now");

    fs::remove_all(data + "/settings.db");
    engine::Settings::SetInt("Gems", 5);
    eng.Run(2);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "");
    EXPECT_EQ(engine::Settings::PendingCount(), 0);
}

}  // namespace

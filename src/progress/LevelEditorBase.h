// Settings of the ad and store services and a few editor lists, made from the template
// "LevelEditorBase" when a scene has none. The game's flows do not read them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"
#include "shared/ProcessState.h"

class LevelEditorBase : public engine::Component {
public:
    struct AdEvent {
        std::string gameEvent;
        std::string adType;
        int everyLevel = 0;
    };
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::shared_ptr<engine::Sprite>> backgrounds;
    int rewardedGems = 0;
    std::vector<AdEvent> adsEvents;

    static inline LevelEditorBase* THIS = nullptr;

    void Start() override { THIS = this; }
    void OnDestroy() override {
        if (THIS == this) THIS = nullptr;
    }
    static inline const bool kRegistered = ProcessState::Register("LevelEditorBase", [] { THIS = nullptr; });
};

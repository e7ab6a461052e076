// The level controller, the hub of a level. Here: the level number, the colours in play, the two
// launcher slots and the supply of new launcher bubbles; the per-frame hand-over, the match, the
// swaps and the end of the level come with the level play.
#pragma once

#include <map>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "shared/Enums.h"

class Grid;

class mainscript : public engine::Component {
public:
    static inline mainscript* Instance = nullptr;
    /// The basic colours still in play.
    static inline std::map<int, BallColor> colorsDict;

    int currentLevel = 1;
    engine::Ref<engine::Object> boxCatapult;
    engine::Ref<engine::Object> boxSecond;

    Grid* GetBoxCatapult_Grid();
    Grid* GetBoxSecond_Grid();
    /// A new launcher bubble of a random level colour at `pos`.
    engine::Object* createFirstBall(engine::Vec3 pos);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<Grid> catapultGrid_, secondGrid_;
};

// The level's small effect services: the hit lights that bee hits give a falling bubble (one grade
// brighter on each of its first three hits, taken back by the pot that catches it), and a cache of
// neighbour cells for the colour-ball preview. Made on first use and kept for the whole run.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

class EffectManger {
public:
    static EffectManger& Instance();

    /// The scene's pool of lights, "BallHitEffect" (found again in each new level scene).
    engine::Object* BallHitEffect();

    /// A bee hit the bubble: its light one grade brighter, up to 3. The first hit takes a light
    /// from the pool (none when it is empty: the bubble then stays unlit).
    void SetBallEffect(engine::Object* ball);
    /// The bubble reached a pot: its light goes back to the pool (its grade stays).
    void RecoverBallEffect(engine::Object* ball);
    /// A level starts: the light and grade records are dropped.
    void CleanBallLight();
    /// 0 when none.
    int GetBallGrade(const engine::Object* ball) const;

    /// Keeps the first list given for a cell.
    void AddDataToDic_ColorMeshList(const engine::Object* mMesh, const std::vector<engine::Object*>& mList);
    /// The cell's list, or an empty one.
    const std::vector<engine::Ref<engine::Object>>& GetListFormDicColorMeshList(const engine::Object* mMesh);

    engine::Color Color_grade1{1, 1, 1, 0.5f}, Color_grade2{1, 1, 1, 0.8f}, Color_grade3{1, 1, 1, 1},
        Color_defalut{1, 1, 1, 0};

    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("EffectManger", &EffectManger::Reset);

private:
    engine::SpriteRenderer* LightLook(engine::Object* light);

    engine::Ref<engine::Object> mBallHitEffect;
    /// By light id: its sprite.
    std::unordered_map<engine::Id, engine::Ref<engine::SpriteRenderer>> Dic_balllight;
    /// By bubble id: its light, and its grade.
    std::unordered_map<engine::Id, engine::Ref<engine::Object>> Dic_ball_balllight;
    std::unordered_map<engine::Id, int> mDic_countballGrade;
    /// By cell id.
    std::unordered_map<engine::Id, std::vector<engine::Ref<engine::Object>>> Dic_colorMeshList;
    std::vector<engine::Ref<engine::Object>> mList_transform;
};

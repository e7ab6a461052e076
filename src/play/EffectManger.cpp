/*
 * Lends hit lights from a scene pool to bubbles and keeps neighbour lists by cell. SetBallEffect
 * moves a light from the pool onto the bubble and raises its grade, and RecoverBallEffect moves it
 * back; both find the sprite through LightLook. The records are keyed by object id and hold
 * handles, which are checked before use. CleanBallLight drops the light records between levels,
 * while Reset also drops the pool and the neighbour lists.
 */
#include "play/EffectManger.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "shared/SceneNames.h"

EffectManger& EffectManger::Instance() {
    static EffectManger instance;
    return instance;
}

engine::Object* EffectManger::BallHitEffect() {
    if (!mBallHitEffect) mBallHitEffect = engine::Find(scene_names::kBallHitEffect);
    return mBallHitEffect.get();
}

// A cached entry whose handle is empty is looked up again and replaced. The result can still be
// null if the light has no sprite, so callers check it.
engine::SpriteRenderer* EffectManger::LightLook(engine::Object* light) {
    auto it = Dic_balllight.find(light->id());
    if (it == Dic_balllight.end() || !it->second) it = Dic_balllight.insert_or_assign(light->id(), light->GetComponent<engine::SpriteRenderer>()).first;
    return it->second.get();
}

void EffectManger::SetBallEffect(engine::Object* ball) {
    if (!ball) return;
    // Hits 1, 2 and 3 give alpha 0.5, 0.8 and 1; a fourth computes grade 4 and changes nothing.
    const int grade = GetBallGrade(ball) + 1;
    if (grade > 3) return;
    if (grade == 1) {
        engine::Object* pool = BallHitEffect();
        engine::Object* light = pool ? pool->GetChild(0) : nullptr;
        // Leaves before the grade is recorded, so the next hit counts as a first hit again and
        // retries the pool.
        if (!light) return;
        Dic_ball_balllight[ball->id()] = light;
        mDic_countballGrade[ball->id()] = 1;
        if (auto* look = LightLook(light)) look->SetColor(Color_grade1);
        // Reparenting takes the light out of the pool, so child 0 is a different light for the
        // next bubble.
        light->transform()->SetParent(ball->transform(), false);
        light->transform()->SetLocalPosition({});
        return;
    }
    auto it = Dic_ball_balllight.find(ball->id());
    // A light already handed back has no record, so a later hit stops here and the grade does not
    // rise.
    if (it == Dic_ball_balllight.end() || !it->second) return;
    if (auto* look = LightLook(it->second.get())) look->SetColor(grade == 2 ? Color_grade2 : Color_grade3);
    mDic_countballGrade[ball->id()] = grade;
}

void EffectManger::RecoverBallEffect(engine::Object* ball) {
    if (!ball) return;
    auto it = Dic_ball_balllight.find(ball->id());
    if (it == Dic_ball_balllight.end()) return;
    if (engine::Object* light = it->second.get()) {
        if (engine::Object* pool = BallHitEffect()) light->transform()->SetParent(pool->transform(), false);
        if (auto* look = LightLook(light)) look->SetColor(Color_defalut);
    }
    // The record goes even if the light no longer exists, so a second recovery of the same bubble
    // does nothing.
    Dic_ball_balllight.erase(it);
}

void EffectManger::CleanBallLight() {
    Dic_balllight.clear();
    Dic_ball_balllight.clear();
    mDic_countballGrade.clear();
}

int EffectManger::GetBallGrade(const engine::Object* ball) const {
    auto it = ball ? mDic_countballGrade.find(ball->id()) : mDic_countballGrade.end();
    return it == mDic_countballGrade.end() ? 0 : it->second;
}

void EffectManger::AddDataToDic_ColorMeshList(const engine::Object* mMesh, const std::vector<engine::Object*>& mList) {
    if (!mMesh) return;
    std::vector<engine::Ref<engine::Object>> cells(mList.begin(), mList.end());
    // try_emplace leaves an existing entry as it is, so a newer list for the same cell is ignored
    // until Reset.
    Dic_colorMeshList.try_emplace(mMesh->id(), std::move(cells));
}

const std::vector<engine::Ref<engine::Object>>& EffectManger::GetListFormDicColorMeshList(const engine::Object* mMesh) {
    if (mMesh)
        if (auto it = Dic_colorMeshList.find(mMesh->id()); it != Dic_colorMeshList.end()) return it->second;
    // The fallback is one shared member, emptied before each use. Callers get a reference, not a
    // copy, and Reset ends the life of stored lists.
    mList_transform.clear();
    return mList_transform;
}

void EffectManger::Reset() {
    EffectManger& e = Instance();
    e.CleanBallLight();
    e.mBallHitEffect.reset();
    e.Dic_colorMeshList.clear();
    e.mList_transform.clear();
}

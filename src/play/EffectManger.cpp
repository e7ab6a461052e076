#include "play/EffectManger.h"

#include "engine/object.h"

EffectManger& EffectManger::Instance() {
    static EffectManger instance;
    return instance;
}

void EffectManger::SetBallEffect(const engine::Object* ball) {
    if (!ball) return;
    int& grade = grades_[ball->id()];
    if (grade < 3) ++grade;
}

void EffectManger::RecoverBallEffect(const engine::Object*) {}

int EffectManger::GetBallGrade(const engine::Object* ball) const {
    auto it = ball ? grades_.find(ball->id()) : grades_.end();
    return it == grades_.end() ? 0 : it->second;
}

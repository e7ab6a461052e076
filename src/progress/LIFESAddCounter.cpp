/*
 * Runs the refill of lives from Update in a fixed order: first the check whether unlimited lives
 * have ended, then the catch-up on time away, then one countdown step, then the text. The lives,
 * the countdown and the exit date are statics of InitScript, so they outlast this component.
 * startTimer links the parts: OnEnable and the return from a pause clear it, and the next Update
 * with a life missing then goes through CheckPassedTime before it counts on. OnDisable and a pause
 * write the date that this catch-up measures from.
 */
#include "progress/LIFESAddCounter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/text.h"
#include "engine/time.h"
#include "progress/InitScript.h"
#include "rewards/DailyData.h"

namespace {

std::string NowText() { return engine::Clock::ToText(engine::Clock::Now()); }

// The lives area "panel/LifeArea" above the counter's "area/Text".
engine::Object* LifeArea(engine::Transform* counter) {
    engine::Transform* area = counter->parent();
    engine::Transform* lifeArea = area ? area->parent() : nullptr;
    return lifeArea ? lifeArea->gameObject() : nullptr;
}

}  // namespace

void LIFESAddCounter::Awake() {
    text = GetComponent<engine::Text>();
    if (engine::Transform* area = transform()->parent())
        if (engine::Object* unlimited = area->gameObject()->Find("txt_unlimited"))
            unLitmitedText = unlimited->GetComponent<engine::Text>();
    // Nothing here removes the listener, so it holds a Ref and tests it before the call instead of
    // relying on this.
    engine::Ref<LIFESAddCounter> self = this;
    engine::Application::AddPauseListener([self](bool paused) {
        if (self) self->OnApplicationPause(paused);
    });
}

void LIFESAddCounter::Start() { checkisUnLimited(); }

void LIFESAddCounter::OnEnable() { startTimer = false; }

void LIFESAddCounter::OnDisable() { InitScript::DateOfExit = NowText(); }

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) InitScript::DateOfExit = NowText();
    else startTimer = false;  // the next frame catches up on the time away
}

void LIFESAddCounter::Update() {
    if (isUnLimitedLife) {
        startTimer = false;
        if (!DailyData::IsLimitTime(BubbleRewardType::LimitEnergy, false)) {
            // Lives first, so the lives area shows them full when it switches back.
            InitScript::RestoreLifes();
            InitScript::RestLifeTimer = 0;
            isUnLimitedLife = false;
            checkisUnLimited();
        } else {
            ShowUnlimitedTimeLeft();
        }
    }
    // CheckPassedTime answers false only after it has refilled the lives, so startTimer then stays
    // false until a life is missing again.
    if (!startTimer && !isUnLimitedLife && InitScript::Lifes < InitScript::CapOfLife) startTimer = CheckPassedTime();
    if (startTimer) TimeCount(engine::Time::deltaTime());

    if (!gameObject()->activeInHierarchy() || isUnLimitedLife || !text) return;
    if (InitScript::Lifes < InitScript::CapOfLife) {
        text->SetEnabled(true);
        text->text = Countdown(InitScript::RestLifeTimer);
    } else {
        text->text = "FULL";
    }
}

void LIFESAddCounter::ShowUnlimitedTimeLeft() {
    if (!unLitmitedText) return;
    BubbleRewardType kind = BubbleRewardType::LimitEnergy;
    engine::Clock::TimePoint start = engine::Clock::Now();
    engine::Clock::FromText(engine::Settings::GetString(DailyData::StartKey(kind), ""), start);
    // The period ends its whole minutes after its start.
    auto end = start + std::chrono::minutes(engine::Settings::GetInt(DailyData::SecondsKey(kind), 0) / 60);
    double left = std::chrono::duration<double>(end - engine::Clock::Now()).count();
    unLitmitedText->text = Countdown(left);
}

void LIFESAddCounter::checkisUnLimited() {
    isUnLimitedLife = DailyData::IsLimitTime(BubbleRewardType::LimitEnergy, true);
    engine::Object* area = LifeArea(transform());
    if (!area) return;
    auto show = [area](const char* path, bool on) {
        if (engine::Object* o = area->Find(path)) o->SetActive(on);
    };
    show("heart/Text", !isUnLimitedLife);
    show("heart/unlimited", isUnLimitedLife);
    show("area/txt_unlimited", isUnLimitedLife);
    // Update does not write this text during unlimited lives, so the old countdown has to be
    // cleared here.
    if (text) text->text.clear();
    if (engine::Object* count = area->Find("heart/Text"))
        if (auto* t = count->GetComponent<engine::Text>())
            t->text = std::to_string(InitScript::Lifes) + "/" + std::to_string(InitScript::CapOfLife);
}

bool LIFESAddCounter::CheckPassedTime() {
    // A reference, so the assignments below also change the shared date. An empty date counts as
    // now, which makes the time away about 0.
    std::string& exit = InitScript::DateOfExit;
    if (exit.empty()) exit = NowText();
    engine::Clock::TimePoint then;
    if (!engine::Clock::FromText(exit, then)) {
        // A date we cannot read counts as now: no time away, and no error every frame.
        if (reportedBadDate_ != exit) engine::Log::Error("DateOfExit \"" + exit + "\" cannot be read");
        reportedBadDate_ = exit;
        exit = NowText();
        then = engine::Clock::Now();
    }
    double elapsed = std::chrono::duration<double>(engine::Clock::Now() - then).count();
    // A clock set back gives no time away, not negative time.
    elapsed = std::max(0.0, elapsed);
    // With 300 s a life and two lives missing the limit is 600 s: 600 s away still goes through
    // TimeCount, 601 s fills all the lives at once.
    if (elapsed <= static_cast<double>(TotalTimeForRestLife) * (InitScript::CapOfLife - InitScript::Lifes)) {
        // At most one life per absence, however long it was short of filling every life.
        TimeCount(elapsed);
        return true;
    }
    InitScript::RestoreLifes();
    InitScript::RestLifeTimer = 0;
    return false;
}

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

// One call adds at most one life and drops the time beyond it: with 120 s on the countdown, a tick
// of 500 gives one life and a fresh 300 s.
void LIFESAddCounter::TimeCount(double tick) {
    // A countdown at or below 0 means that none is under way, so a full one starts first.
    if (InitScript::RestLifeTimer <= 0) ResetTimer();
    InitScript::RestLifeTimer = std::min<double>(InitScript::RestLifeTimer - tick, TotalTimeForRestLife);
    // Frame steps of 1/60 s land on 0 give or take a rounding error.
    constexpr double kArrived = 1e-6;
    if (InitScript::RestLifeTimer <= kArrived && InitScript::Lifes < InitScript::CapOfLife) {
        InitScript::AddLife(1);
        ResetTimer();
    }
}

// Fractions are cut, so 299.9 gives 04:59. Minutes do not roll over into hours: 5400 gives 90:00.
std::string LIFESAddCounter::Countdown(double seconds) {
    int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}

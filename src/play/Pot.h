// A pot at the bottom of the play area. A falling bubble that lands in it is caught: a splash
// plays above the pot, the bubble pays the pot's value plus its bee bonus into the score (shown
// where it landed), the pot sound plays, the bubble is destroyed and the pot's banner at the
// bottom of the screen starts again. A bubble is caught once, however many pots it touches.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

struct BugStageData;

class Pot : public engine::Component {
public:
    int score = 10;
    /// The splash shown above the pot (a template path).
    std::string splashPrefab;
    engine::Vec3 ShowTextScale{0.7f, 0.7f, 0.7f};
    int EampDoubleScore = 0, mDoubleScore = 0;
    /// What this pot has paid in this level.
    int paid = 0;

    /// Copies of a catch's splash and score pop-up made ahead for this many catches at once.
    static constexpr int kCatchesAhead = 12;
    /// How long a splash shows.
    static constexpr float kSplashSeconds = 2;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// What a caught bubble pays: (50 per stage-1 bee hit + pot value x double score + 50), times
    /// twice the stage-2 hits when there are any.
    static int Value(int potScore, int doubleScore, const BugStageData& hits);
    /// The child of the bottom banner that a pot of this name restarts.
    static int BannerIndex(const std::string& potName);

private:
    void Splash(engine::Object* caught, engine::Vec3 at, bool withBeeBonus);
    void RestartBanner();
    engine::Routine PotSoundCount();

    engine::Ref<engine::Object> canvasOut_;
};

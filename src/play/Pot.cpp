/*
 * Turns a bubble's collision into a payment and its effects. OnCollisionEnter2D filters the
 * contact, has Splash pay, then gives the bubble up and restarts the banner.
 * MGameSwitch::UseOldScoreShow picks between a plain payment and one that adds the bee hits
 * recorded under the bubble's name. Start only warms the pools and fonts, so a catch works without
 * it.
 */
#include "play/Pot.h"

#include "engine/collider.h"
#include "engine/particles.h"
#include "engine/physics2d.h"
#include "engine/rigidbody.h"
#include "engine/scene.h"
#include "field/MGameSwitch.h"
#include "field/ball.h"
#include "play/AudioManager.h"
#include "play/BugScore.h"
#include "play/EffectManger.h"
#include "play/GamePoolManager.h"
#include "play/GameShowCombo.h"
#include "play/NumberGlyphs.h"
#include "play/mainscript.h"
#include "shared/SceneNames.h"

using engine::Object;

// With a pot of 10, double score 1, two stage-1 hits and three stage-2 hits the base is 100 + 10 +
// 50 = 160 and the multiplier 6, so 960 is paid. With no hits the same pot pays 60.
int Pot::Value(int potScore, int doubleScore, const BugStageData& hits) {
    const int base = 50 * hits.CollisionStage1Number + potScore * doubleScore + 50;
    const int multiplier = hits.CollisionStage2Number > 0 ? 2 * hits.CollisionStage2Number : 1;
    return multiplier * base;
}

// Case matters and the first word found wins, in the order listed; a name with none of them gets
// 4, the fifth child.
int Pot::BannerIndex(const std::string& potName) {
    const char* words[] = {"Bule", "Pink", "Green", "Purple"};
    for (int i = 0; i < 4; ++i)
        if (potName.find(words[i]) != std::string::npos) return i;
    return 4;
}

void Pot::Start() {
    // A drop can bring a dozen bubbles into one pot in a frame: their splashes and pop-ups are
    // made now rather than then (each stands for the new copy the pool would make).
    GamePoolManager* pools = GamePoolManager::Instance();
    if (!pools) return;
    if (!splashPrefab.empty() && engine::Templates::Has(splashPrefab))
        pools->KeepAhead(PoolTemplate{splashPrefab}, kSplashSeconds, true, kCatchesAhead);
    mainscript* ms = mainscript::Instance.get();
    if (GameShowCombo* combo = ms ? ms->GetGameShowCombo() : nullptr)
        for (const std::string& font : combo->AllNumberFont) NumberGlyphs::LoadFont(font);
    if (ms && engine::Templates::Has(ms->popupScore))
        pools->KeepAhead(PoolTemplate{ms->popupScore}, mainscript::kPopupSeconds, true, kCatchesAhead, [](Object* pop) {
            Object* label = pop->GetChild(0);
            if (auto* glyphs = label ? label->GetComponent<NumberGlyphs>() : nullptr) glyphs->MakeGlyphs(4);
        });
}

void Pot::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Object* other = collision.gameObject;
    if (!other || other->name().find("ball") == std::string::npos) return;
    // Caught already (by this pot or another in the same step): it pays once.
    if (other->destroying()) return;
    ball* b = other->GetComponent<ball>();
    if (!b) return;
    // Without a contact point the bubble's own position stands in, so the pop-up still has a
    // place.
    engine::Vec3 at = collision.contactCount() > 0 ? engine::Vec3(collision.GetContact(0).point)
                                                   : other->transform()->position();
    at.z = 0;
    // Comes before SplashDestroy because Splash still reads the bubble's name and its ball
    // component. The old score display is the one without the bee bonus, hence the negation.
    Splash(other, at, !MGameSwitch::UseOldScoreShow);
    AudioManager::PlaySound();  // at most once in 300 ms however many land
    b->SplashDestroy();
    // From here physics no longer moves the bubble, and with its colliders off it can't strike
    // another pot while it goes away.
    if (auto* body = other->GetComponent<engine::Rigidbody2D>()) body->SetKinematic(true);
    for (auto* c : other->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    RestartBanner();
}

void Pot::Splash(Object* caught, engine::Vec3 at, bool withBeeBonus) {
    StartCoroutine(PotSoundCount());
    if (GamePoolManager* pools = GamePoolManager::Instance(); pools && !splashPrefab.empty())
        if (Object* splash = pools->GetItem(PoolTemplate{splashPrefab}, kSplashSeconds, true))
            PlaceAtWorldPoint(splash, transform()->position() + engine::Vec3{-0.35f, 0.9f, 0});
    mainscript* ms = mainscript::Instance.get();
    ball* b = caught->GetComponent<ball>();
    if (!withBeeBonus) {
        const int value = score * mainscript::doubleScore;
        paid += value;
        if (ms) ms->PopupScore(value, at);
        return;
    }
    // A bubble that hit the top border is paid nothing on this path, but its record and effect are
    // still cleared below.
    if (b && !b->GetIsHitTopBorder()) {
        const int value = Value(score, mainscript::doubleScore, BugScore::GetScoreFormDic(caught->name()));
        if (value > 0) {
            paid += value;
            GameShowCombo* combo = ms ? ms->GetGameShowCombo() : nullptr;
            if (ms) ms->PopupScore(std::to_string(value), at, ShowTextScale, combo ? combo->GetFontByBall(caught) : "");
        }
    }
    // Hits are looked up by name, so the record goes even when nothing was paid; otherwise a later
    // bubble of the same name could be paid for them.
    BugScore::RemoveBallScore(caught->name());
    EffectManger::Instance().RecoverBallEffect(caught);
}

void Pot::RestartBanner() {
    // The outer canvas is kept between catches while it is the one a search would find.
    Object* out = canvasOut_.get();
    if (!out || out->destroying() || !out->activeInHierarchy() || out->name() != scene_names::kCanvasOut)
        canvasOut_ = out = engine::Find(scene_names::kCanvasOut);
    Object* banner = out ? out->Find(scene_names::kBottomBanner) : nullptr;
    Object* part = banner ? banner->GetChild(BannerIndex(name())) : nullptr;
    if (!part) return;
    // Every system is stopped before the first one plays, so the banner's parts start again
    // together.
    for (engine::Transform* ch : part->transform()->children())
        if (auto* ps = ch->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Stop();
    for (engine::Transform* ch : part->transform()->children())
        if (auto* ps = ch->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Counts the catches of the last 0.2 s in the controller's potSounds. The controller is tested
// again after the wait, since it may be gone by then.
engine::Routine Pot::PotSoundCount() {
    engine::Ref<mainscript> ms = mainscript::Instance;
    if (ms) ++ms->potSounds;
    co_await engine::WaitForSeconds(0.2f);
    if (ms) --ms->potSounds;
}

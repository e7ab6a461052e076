/*
 * Drives three displays: the praise, the combo number and the score pop-ups. The number and its
 * burst appear at ShotBallPostion, and a delayed action later hides both and puts that position
 * back to EAMPPos, so the landing place has to be set before each count. Pop-ups turn a bubble
 * colour into a font and go out through mainscript; without an instance they are dropped.
 */
#include "play/GameShowCombo.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "field/ColorBallScript.h"
#include "play/AudioManager.h"
#include "play/NumberGlyphs.h"
#include "play/mainscript.h"
#include "progress/mFunctionManager.h"
#include "shared/SceneNames.h"

namespace {

/// Off and on again: a show that starts on activation starts anew.
void Restart(engine::Object* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

}  // namespace

GameShowCombo* GameShowCombo::GetGameShowCombo() {
    if (!mGameShowCombo) SetGameShowCombo();
    return mGameShowCombo.get();
}

void GameShowCombo::SetGameShowCombo() {
    engine::Object* o = engine::Find(scene_names::kGameShowCombo);
    mGameShowCombo = o ? o->GetComponent<GameShowCombo>() : nullptr;
}

void GameShowCombo::Awake() {
    if (engine::Object* canvas = engine::Find(scene_names::kCanvas)) {
        combomtext = canvas->Find("ComboText");
        if (engine::Object* text = canvas->Find("ComboText/text")) Combochitext = text->GetComponent<NumberGlyphs>();
    }
    Vfx_Combo_effect = gameObject()->Find("Vfx_Combo_effect");
}

void GameShowCombo::ShowComboAnimation(ShowComboType t) {
    // The flag is set on the first call whatever its type, so a later, different praise in the
    // same level is ignored too.
    if (IsPlaiedSound) return;
    IsPlaiedSound = true;
    if (ComboFontShow) Restart(ComboFontShow->GetChild(static_cast<int>(t)));
    Restart(ComboAnimation.get());
    const char* voice = t == ShowComboType::Awsome ? "Awsome" : t == ShowComboType::Fantastic ? "Fantastic" : "WellDone";
    AudioManager::GetAudio().PlayByName(voice);
}

int GameShowCombo::FontIndex(BallColor c) {
    const int k = static_cast<int>(c);
    if (c == BallColor::green) return 1;
    // Subtracting one relies on the order of BallColor matching AllNumberFontType, so reordering
    // either enum picks wrong fonts.
    if (c == BallColor::red || c == BallColor::violet || c == BallColor::yellow) return k - 1;
    return 0;
}

void GameShowCombo::ShowComboText(const std::string& mtext, engine::Vec3 pos, engine::Vec3 mscale, BallColor BallType) {
    if (BallType == BallColor::centerball) return;
    if (mainscript* ms = mainscript::Instance.get())
        ms->PopupScore(mtext, pos, mscale, GetFont(static_cast<AllNumberFontType>(FontIndex(BallType))));
}

void GameShowCombo::ShowComboText(const std::string& mtext, engine::Vec3 pos, engine::Vec3 mscale) {
    if (mainscript* ms = mainscript::Instance.get()) ms->PopupScore(mtext, pos, mscale, MyFont);
}

std::string GameShowCombo::GetFontByBall(const engine::Object* mball) const {
    // A null ball, or one without ColorBallScript, gets index 0, the blue font.
    const ColorBallScript* look = mball ? mball->GetComponent<ColorBallScript>() : nullptr;
    return GetFont(static_cast<AllNumberFontType>(look ? FontIndex(look->mainColor) : 0));
}

std::string GameShowCombo::GetFont(AllNumberFontType type) const {
    const size_t i = static_cast<size_t>(type);
    // An index past the configured list gives an empty name instead of reading out of bounds.
    return i < AllNumberFont.size() ? AllNumberFont[i] : std::string();
}

void GameShowCombo::GetCombonumber(int n) {
    mCombonumber = n;
    // Counts of 0 and 1 are stored but show nothing and leave ShotBallPostion as it is.
    if (n < 2) return;
    engine::Vec3 at = ShotBallPostion;
    if (engine::Object* text = combomtext.get()) {
        text->SetActive(true);
        text->transform()->SetPosition(at);
        at = text->transform()->position();
    }
    if (NumberGlyphs* number = Combochitext.get()) number->text = std::to_string(n);
    if (engine::Object* burst = Vfx_Combo_effect.get()) {
        // The burst sits 0.7 below the number: text at y = -1 puts it at -1.7.
        burst->transform()->SetPosition(at + engine::Vec3{0, -0.7f, 0});
        Restart(burst);
    }
    StartCoroutine(mFunctionManager::IE_delayAction(
        [this] {
            // Both handles are tested again because the objects may be gone by the time this runs.
            if (combomtext) combomtext->SetActive(false);
            if (Vfx_Combo_effect) Vfx_Combo_effect->SetActive(false);
            ShotBallPostion = EAMPPos;
        },
        1));
}

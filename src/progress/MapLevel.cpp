/*
 * Turns pointer events on a map button into a change of size and, for a completed click, into a
 * selection passed to LevelsMap and MGameDataInfo. The pointer handlers first ask Reacts, so a
 * covered map or disabled clicks leave the button as it is. Sizes are worked out from the scale
 * stored in Awake, which therefore has to run before Scale or ResetScale.
 */
#include "progress/MapLevel.h"

#include "engine/event_system.h"
#include "engine/sprite.h"
#include "progress/LevelsMap.h"
#include "progress/MGameDataInfo.h"
#include "progress/MapCamera.h"
#include "progress/SpriteText.h"

namespace {

void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void MapLevel::Awake() { _originalScale = transform()->localScale(); }

void MapLevel::OnDisable() {
    if (LevelsMap::GetIsClickEnabled()) ResetScale();
}

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    StarsCount = starsCount;
    UpdateStars(starsCount);
    IsLocked = isLocked;
    Show(Lock, isLocked);
}

// Sets both star displays, whichever hoster is shown. With s = 2, Star1 and Star2 are on, Star3 is
// off, and of the solid pictures only SolidStars2 is on. A count outside 0 to 3 hides all four
// solid pictures.
void MapLevel::UpdateStars(int s) {
    Show(Star1, s > 0);
    Show(Star2, s > 1);
    Show(Star3, s > 2);
    const engine::Ref<engine::Object>* solid[] = {&SolidStars0, &SolidStars1, &SolidStars2, &SolidStars3};
    for (int i = 0; i < 4; ++i) Show(*solid[i], i == s);
}

void MapLevel::UpdateStarsType(StarsType t) {
    Show(StarsHoster, t == StarsType::Separated);
    Show(SolidStarsHoster, t == StarsType::Solid);
}

void MapLevel::setButtonSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    if (auto* look = GetComponent<engine::SpriteRenderer>()) look->sprite = sprite;
}

void MapLevel::setButtonFont(const std::string& font) {
    if (font.empty()) return;
    engine::Object* label = gameObject()->Find("Number/Text");
    if (auto* text = label ? label->GetComponent<SpriteText>() : nullptr) text->SetFont(font);
}

void MapLevel::Scale(float scaleValue) {
    // Multiplies the stored scale, not the current one, so steps do not add up: 1.05 followed by
    // 0.95 gives 0.95 of the original size, not 0.9975.
    transform()->SetLocalScale(_originalScale * scaleValue);
    _isScaled = true;
}

void MapLevel::ResetScale() {
    if (_isScaled) transform()->SetLocalScale(_originalScale);
}

bool MapLevel::Reacts() { return !MapCamera::isBanMove && LevelsMap::GetIsClickEnabled(); }

void MapLevel::OnPointerEnter(const engine::PointerEvent&) {
    if (Reacts()) Scale(OverScale);
}

void MapLevel::OnPointerDown(const engine::PointerEvent&) {
    if (Reacts()) Scale(ClickScale);
}

void MapLevel::OnPointerExit(const engine::PointerEvent&) {
    if (Reacts()) ResetScale();
}

void MapLevel::OnPointerClick(const engine::PointerEvent&) {
    if (!Reacts() || engine::EventSystem::IsPointerOverGameObject()) return;
    ResetScale();
    Select();
}

void MapLevel::SimulateClick() {
    if (Reacts()) Scale(OverScale);
    if (Reacts()) Scale(ClickScale);
    if (!Reacts()) return;
    ResetScale();
    Select();
}

void MapLevel::Select() {
    // A locked level is no choice: it opens nothing and is not remembered as the level to return to.
    if (LevelsMap::IsLevelLocked(Number)) return;
    LevelsMap::OnLevelSelected(Number);
    MGameDataInfo::LastOpenLevel(Number);
}

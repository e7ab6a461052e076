// One level button of the map ("LevelsMap/Levels/Level07"): its lock, its stars (three separate
// stars or one picture per count), its number, and the press feedback of a tap. A completed tap
// (press and release over the button) on an open level selects it, while no panel covers the map.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event_system.h"
#include "engine/handle.h"

namespace engine {
class Sprite;
}

/// How the map shows the stars of a level: three separate stars, or one picture per count.
enum class StarsType { Separated = 0, Solid = 1 };

class MapLevel : public engine::Component,
                 public engine::PointerEnterHandler,
                 public engine::PointerDownHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerClickHandler {
public:
    int Number = 0;
    bool IsLocked = false;
    int StarsCount = 0;
    engine::Ref<engine::Object> Lock;
    /// Where the character stands for this level.
    engine::Ref<engine::Object> PathPivot;
    /// A scene loaded when the character reaches this level (empty in the game).
    std::string SceneName;

    engine::Ref<engine::Object> StarsHoster, Star1, Star2, Star3;
    engine::Ref<engine::Object> SolidStarsHoster, SolidStars0, SolidStars1, SolidStars2, SolidStars3;

    float OverScale = 1.05f;
    float ClickScale = 0.95f;

    void Awake() override;
    void OnDisable() override;

    void UpdateState(int starsCount, bool isLocked);
    void UpdateStars(int starsCount);
    void UpdateStarsType(StarsType starsType);
    /// The button's picture; nothing when unset.
    void setButtonSprite(const std::shared_ptr<engine::Sprite>& sprite);
    /// The number's font (a folder under "Sprites/Fonts"); nothing when empty.
    void setButtonFont(const std::string& font);
    void Scale(float scaleValue);
    void ResetScale();
    /// Replays a tap: the enter and press looks, then the selection (no over-UI test).
    void SimulateClick();

    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;

private:
    /// No panel covers the map and the map takes clicks.
    static bool Reacts();
    void Select();

    engine::Vec3 _originalScale{1, 1, 1};
    bool _isScaled = false;
};

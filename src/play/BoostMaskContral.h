// The in-level boost overlay: a component on "Canvas"/"BoostMask", shown while a colour or fire
// ball waits on the launcher, with that boost's picture and name; its button "Btn" takes the boost
// back. The kind it waits with is kept here for the aiming line and the shot.
#pragma once

#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sprite.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

class BoostMaskContral : public engine::Component {
public:
    /// The overlay of this level, found on "Canvas"/"BoostMask" (found again once it is gone).
    static BoostMaskContral* GetBoostMaskContral();

    static BoostType GetBoostType() { return mBoostType; }
    /// Sets the kind and its look: a colour or fire ball shows its picture and name, hides the
    /// settings group and the landing preview, and holds off the idle hint; FiveBallsBoost hides
    /// only the preview; None shows the settings group and the preview again.
    static void GetBoostType(BoostType value);
    static inline BoostType mBoostType = BoostType::None;

    /// Shows the overlay object with `type`.
    static void ShowPanel(BoostType type);
    /// Hides the overlay object.
    static void HidePanel();

    /// The boosts' pictures and names: index 0 the colour ball, 1 the fire ball.
    std::vector<std::shared_ptr<engine::Sprite>> TypeSPrite, TypeTextSprite;
    engine::Ref<engine::SpriteRenderer> BoostIcon;      // "TypeIcon/type"
    engine::Ref<engine::SpriteRenderer> BoostTextIcon;  // "BoostText"
    engine::Ref<engine::CanvasGroup> mSettingCanvasGroup;  // "UIManage"/"Settings", when there is one

    void Start() override;
    /// The button: the waiting boost goes back to the stock, and the launcher bubbles carry no
    /// fire ball.
    void OnButton();

private:
    void Apply(BoostType value);
    static inline engine::Ref<BoostMaskContral> instance;

public:
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("BoostMaskContral", &BoostMaskContral::Reset, &BoostMaskContral::Reset);
};

// The base of every panel: entering makes it visible, clickable and blocking and draws it above
// its siblings; pausing and exiting make it invisible and inert; resuming shows it again. The look
// is the canvas group of the panel's object (added when it has none).
//
// A panel made anew at each push exits through FadeOutAndDestroy. Entering it again before that
// fade has ended stops the fade, so the panel stays (and stays cached) instead of vanishing from
// under the stack.
#pragma once

#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/tween.h"
#include "shared/Enums.h"

class BasePanel : public engine::Component {
public:
    engine::CanvasGroup* GetCanvasGroup();

    virtual void OnEnter();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnExit();

    /// The panel's own close button. The back key presses it on the panels whose close button
    /// does more than a pop (the result, fail and continue panels).
    virtual void ButtonCloseLogic() {}

    /// The exit fade is running.
    bool IsFadingOut() const { return exitFade_.IsActive(); }

protected:
    void Show(bool visible);
    /// Exit of a panel that is destroyed on exit: inert at once, faded to 0 in `seconds`, then
    /// its cache entry (while it is still this panel) goes and its object is destroyed.
    void FadeOutAndDestroy(UIPanelType type, float seconds = 0.3f);

private:
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::TweenHandle exitFade_;
};

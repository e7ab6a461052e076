// The base of every panel: entering makes it visible, clickable and blocking and draws it above
// its siblings; pausing and exiting make it invisible and inert; resuming shows it again. The look
// is the canvas group of the panel's object (added when it has none).
#pragma once

#include "engine/canvas.h"
#include "engine/component.h"

class BasePanel : public engine::Component {
public:
    engine::CanvasGroup* GetCanvasGroup();

    virtual void OnEnter();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnExit();

protected:
    void Show(bool visible);

private:
    engine::Ref<engine::CanvasGroup> CanvasGroup;
};

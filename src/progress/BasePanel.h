// The base of every panel: entering makes it visible, clickable and blocking and draws it above
// its siblings; pausing and exiting make it invisible and inert; resuming shows it again. The
// look is held here until the panel's canvas group draws it.
#pragma once

#include "engine/component.h"

class BasePanel : public engine::Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    virtual void OnEnter();
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnExit();

protected:
    void Show(bool visible);
};

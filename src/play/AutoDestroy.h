// Hides its object 3 s after each time it is shown. It never destroys anything.
#pragma once

#include "engine/component.h"

class AutoDestroy : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override { Invoke("Hide", 3); }
    void OnDisable() override { CancelInvoke("Hide"); }
    void Hide() { gameObject()->SetActive(false); }
};

// Gives its pooled copy back to the pools `RecycleTime` seconds after each activation. A copy
// given back or deactivated sooner drops its pending return, so a stale return never takes a
// copy away from its next user.
#pragma once

#include "engine/component.h"

class PoolAutoRecycle : public engine::Component {
public:
    bool IsAutoRecycle = true;
    float RecycleTime = 1;

    void Awake() override;
    void OnEnable() override { Rearm(); }
    void OnDisable() override { CancelInvoke("DelayAutoRecycle"); }
    /// Schedules the return anew from now with the current settings (on an active copy).
    void Rearm();
    void DelayAutoRecycle();
};

/*
 * Recycles its own object through a named delayed call; Rearm cancels before it schedules, so at
 * most one return is pending.
 */
#include "play/PoolAutoRecycle.h"

#include "play/GamePoolManager.h"

void PoolAutoRecycle::Awake() {
    RegisterMethod("DelayAutoRecycle", [this] { DelayAutoRecycle(); });
}

void PoolAutoRecycle::Rearm() {
    CancelInvoke("DelayAutoRecycle");
    if (IsAutoRecycle && isActiveAndEnabled()) Invoke("DelayAutoRecycle", RecycleTime);
}

void PoolAutoRecycle::DelayAutoRecycle() {
    if (GamePoolManager* pools = GamePoolManager::Instance()) pools->Recycle(gameObject());
}

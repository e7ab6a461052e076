/*
 * Exposes Hide under a string name so that the timed Invoke calls can find it.
 */
#include "play/AutoDestroy.h"

void AutoDestroy::Awake() {
    RegisterMethod("Hide", [this] { Hide(); });
}

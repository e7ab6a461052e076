// The special-bubble effects as far as the drop step asks about them: the queue of effects to
// start and whether an effect animation is playing. The effects themselves (bomb, lightning,
// misty, soap) arrive with the special bubbles; until then nothing is ever queued.
#pragma once

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "shared/ProcessState.h"

class AddElement {
public:
    static AddElement& Instance();

    bool IsPlayEffectAnimation = false;

    /// Starts the queued effects.
    void StartElementEffect() { willdestroyEffect.clear(); }
    /// Whether one of these bubbles starts an effect animation.
    bool CheckEffect(const std::vector<engine::Object*>&) { return false; }
    bool IsContainsEffect(engine::Object*) const { return false; }
    bool IsBallEfectting(engine::Object*) const { return false; }
    bool GetBallIsPlayingEffect(engine::Object*) const { return false; }
    /// Uncovers a misty bubble next to a popping group; nothing to uncover yet.
    void RemoveMisty(engine::Object*, const std::string&) {}
    std::vector<engine::Ref<engine::Object>>& List_WilldestroyBalls_get() { return willdestroyballs; }
    void List_WilldestroyBalls_clean() { willdestroyballs.clear(); }

private:
    std::vector<engine::Ref<engine::Object>> willdestroyballs;
    std::vector<engine::Ref<engine::Object>> willdestroyEffect;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("AddElement", &AddElement::Reset);
};

// The parts of the engine that hook into the frame loop (input, physics, tweens, rendering,
// audio, HTTP). Each registers one System with the engine; the loop calls the hooks in the order
// the frame runs. A hook that has nothing to do is left as it is.
#pragma once

namespace engine {

class System {
public:
    virtual ~System() = default;
    /// Step 1: sample input for this frame, poll the platform.
    virtual void BeginFrame() {}
    /// Step 1, after the input of this frame is sampled: pointer events for UI and world objects.
    virtual void AfterInput() {}
    /// Step 2, after every FixedUpdate: advance the simulation and deliver its callbacks.
    virtual void PhysicsStep() {}
    /// Step 3, after every Update: tweens and other per-frame animation.
    virtual void AfterUpdate() {}
    /// Step 6: draw the frame (skipped headless unless a picture is wanted).
    virtual void Render() {}
    /// Step 8, after the destroyed objects are freed.
    virtual void EndFrame() {}
    /// An object is about to be freed (its components are still there).
    virtual void OnObjectFreed(class Object*) {}
};

}  // namespace engine

// The tap area of the wall-bounce tutorial: a press on the object "Lead3Click" under the UI camera
// "Main Camera_UI" switches the spotlight off and ends the tutorial's step.
#pragma once

#include "engine/component.h"
#include "engine/event_system.h"

class LeadClickLogic : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerClickHandler {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    /// The release of its press is its own too: nothing under the area gets a click from it.
    void OnPointerClick(const engine::PointerEvent&) override {}
};

// Sizes the level map's camera for the screen's shape: the height-to-width ratio, rounded to two
// decimals, picks the orthographic size from a fixed list; other shapes keep the scene's size.
// Sits on the map's camera and acts once, when it starts in the "map" scene.
#pragma once

#include <optional>

#include "engine/component.h"

class CameraSize : public engine::Component {
public:
    void Start() override;

    /// The camera size for a screen of `width` x `height` pixels, or none to keep the scene's.
    static std::optional<float> SizeFor(float width, float height);
};

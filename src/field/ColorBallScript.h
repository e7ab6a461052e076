// The look of a bubble: its kind, which names its sprite ("ball_" + the kind's value name) and
// its tag; the centre bubble hides its face. The sprites themselves, the face sprites and the
// animated overlays of the special kinds come with the renderer and the special bubbles.
#pragma once

#include <string>

#include "engine/component.h"
#include "shared/Enums.h"

class ColorBallScript : public engine::Component {
public:
    BallColor mainColor = BallColor::blue;
    bool IsCreatAddElement = false;
    /// The sprite the bubble shows: "ball_" + a kind's value name.
    std::string spriteName;

    /// The bubble becomes a bubble of that kind: sprite, tag and face.
    void SetColor(BallColor color);
    /// Only the kind and its sprite (placeholder bubbles).
    void SetColor(int color);
    void SetSettings(BallColor) {}
    /// A new colour drawn from the level's colours (a cloud bubble next to a pop).
    void ChangeRandomColor();

    static bool IsSpecialTag(const std::string& tag);
};

// The look of a bubble: its kind names its sprite ("ball_" + the kind's value name), its tag and
// its face (the sprite name + "2" on the face child "chi"); the centre bubble hides its face and
// carries its centre piece, a special kind gets its animated overlay (CreatSpine) once, and the
// launcher's glow follows a recoloured catapult bubble.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

class ColorBallScript : public engine::Component {
public:
    BallColor mainColor = BallColor::blue;
    bool IsCreatAddElement = false;

    /// The bubble sprites, one per kind ("ball_blue" ... "ball_soap"), in kind order.
    static const std::vector<std::shared_ptr<engine::Sprite>>& sprites();

    /// The bubble becomes a bubble of that kind: sprite, tag and face.
    void SetColor(BallColor color);
    /// Only the kind and its sprite (placeholder bubbles).
    void SetColor(int color);
    void SetSettings(BallColor) {}
    /// A new colour drawn from the colours still on the field (a cloud bubble next to a pop).
    void ChangeRandomColor();

    /// The sprite the bubble shows now, or none.
    std::shared_ptr<engine::Sprite> CurrentSprite() const;
    /// The burst picture of a pop in that colour (the plain white one for the other kinds).
    static std::shared_ptr<engine::Sprite> PopSprite(BallColor color);
    /// The piece that the centre bubble carries.
    static constexpr const char* kCenterPath = "GameAnimaionPrefab/Center";
    /// The face picture of that name: from the canvas's TextureManager, else from the faces folder.
    static std::shared_ptr<engine::Sprite> FaceSprite(const std::string& name);

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("ColorBallScript", &ColorBallScript::Reset);
};

// A full-screen darkening pass on a camera: after that camera drew, the picture is covered by a
// colour everywhere except inside round holes (screen pixels, origin bottom left), the cover
// fading in over `smoothLength` pixels at each hole's edge. The pass can also go under the
// camera's canvases.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class RenderContext;

class Darkening : public Component {
public:
    struct Hole {
        Vec2 center;  // screen pixels
        float radius = 0;
    };
    std::vector<Hole> holes;
    float smoothLength = 20;
    Color color = Color::Black();
    /// Drawn before the camera's canvases, which stay bright over the cover (else after them).
    bool underCanvases = false;

    /// Cover (0 clear .. 1 full colour) at a screen point.
    float CoverAt(Vec2 screen) const;
    void DrawPass(RenderContext& ctx);
    ~Darkening() override;

private:
    SDL_Texture* tex_ = nullptr;
    uint64_t gen_ = 0;
};

}  // namespace engine

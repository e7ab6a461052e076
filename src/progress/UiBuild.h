// Small builders for the screens' UI trees: a rectangle, a coloured or pictured box, a label, a
// button with a label. Positions and sizes are canvas units (pixels of the 720 x 1280 screen),
// relative to the parent's centre.
#pragma once

#include <functional>
#include <string>

#include "engine/graphic.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/text.h"

namespace uibuild {

/// An object with a rectangle of `size` at `pos`.
engine::Object* Rect(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size);
/// A rectangle that fills its parent.
engine::Object* Fill(engine::Transform* parent, const std::string& name);
/// A box of one colour, or a picture when `sprite` names one.
engine::Image* Box(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                   engine::Color color, const std::string& sprite = "");
/// A centred label; it takes no taps.
engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, int fontSize, engine::Color color = engine::Color::White());
/// A box with a centred label that runs `action` when tapped (with the press look and tap lock).
engine::Object* TextButton(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color color, const std::string& text, std::function<void()> action);

}  // namespace uibuild

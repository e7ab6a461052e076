/*
 * Builds UI objects in layers: Rect makes the object and its rectangle, Box and Label add a
 * graphic to it, and TextButton puts a Label inside a Box and attaches the action. Fill stands
 * apart because it stretches with its parent instead of taking a size. Each builder returns the
 * new object or its graphic, so callers can adjust it further.
 */
#include "progress/UiBuild.h"

#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "progress/ButtonExtension.h"

namespace uibuild {

engine::Object* Rect(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
    engine::Object* o = engine::CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

engine::Object* Fill(engine::Transform* parent, const std::string& name) {
    engine::Object* o = engine::CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // With the anchors on the parent's opposite corners, sizeDelta is the difference from the
    // parent's size, so zero means exactly as large: 720 x 1280 inside a 720 x 1280 parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    return o;
}

engine::Image* Box(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                   engine::Color color, const std::string& sprite) {
    auto* image = Rect(parent, name, pos, size)->AddComponent<engine::Image>();
    image->SetColor(color);
    // Without a sprite name the image stays a plain box of the given colour.
    if (!sprite.empty()) image->sprite = engine::Sprite::Load(sprite);
    return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, int fontSize, engine::Color color) {
    auto* label = Rect(parent, name, pos, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // Otherwise the label would catch the taps meant for the button box behind it.
    label->raycastTarget = false;
    label->SetColor(color);
    return label;
}

engine::Object* TextButton(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color color, const std::string& text, std::function<void()> action) {
    engine::Image* face = Box(parent, name, pos, size, color);
    engine::Object* o = face->gameObject();
    // The font size is 45% of the button's height, cut to a whole number: a height of 90 gives 40.
    Label(o->transform(), "Text", {0, 0}, size, text, static_cast<int>(size.y * 0.45f));
    ButtonExtension::CheckButtongAttribute(o->transform());
    ButtonExtension::SettingButton(o->transform(), std::move(action));
    return o;
}

}  // namespace uibuild

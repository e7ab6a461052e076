/*
 * Rebuilds the whole label when its text or font changes: Build drops the old glyph objects, loads
 * and measures the new pictures, then places them from left to right. Setting the current value
 * again does nothing. A new height or sortingOrder has no setter and shows only at the next
 * rebuild.
 */
#include "progress/SpriteText.h"

#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"

namespace {

std::string GlyphName(char c) {
    if (c == '+') return "plus";
    return std::string(1, c);
}

}  // namespace

void SpriteText::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Build();
}

void SpriteText::SetFont(const std::string& f) {
    if (f == font) return;
    font = f;
    Build();
}

void SpriteText::Build() {
    for (engine::Transform* ch : transform()->children()) {
        ch->gameObject()->SetActive(false);  // gone from this frame's drawing already
        engine::Destroy(ch->gameObject());
    }
    std::vector<std::shared_ptr<engine::Sprite>> glyphs;
    float width = 0;
    for (char c : text_) {
        auto s = engine::Sprite::Load("Sprites/Fonts/" + font + "/" + GlyphName(c));
        // A character without a usable picture takes no room, so its neighbours close up; the
        // height test also prevents a division by zero.
        if (!s || s->height() == 0) continue;
        width += height * static_cast<float>(s->width()) / static_cast<float>(s->height());
        glyphs.push_back(std::move(s));
    }
    // The glyph pictures carry their own padding; they overlap by a fifth to read as one word.
    constexpr float kTight = 0.8f;
    // Two glyphs 0.4 wide give width 0.8, so x starts at -0.32 and the centres fall at -0.16 and
    // 0.16.
    float x = -width * kTight / 2;
    for (auto& s : glyphs) {
        float w = height * static_cast<float>(s->width()) / static_cast<float>(s->height());
        engine::Object* o = engine::CreateObject("Glyph", transform());
        o->transform()->SetLocalPosition({x + w * kTight / 2, 0, 0});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = s;
        r->size = engine::Vec2{w, height};
        r->sortingOrder = sortingOrder;
        x += w * kTight;
    }
}

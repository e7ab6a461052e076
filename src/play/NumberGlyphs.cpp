/*
 * Lays out a string as a centred row of character pictures and keeps it up to date every frame.
 * LateUpdate first lets Follow copy text, font and alpha from a Text on the same object, then
 * calls Rebuild only if text, font or height differ from the shown values, and finally tints the
 * glyphs. The glyph objects form a pool that Rebuild and MakeGlyphs grow and that is not shrunk:
 * surplus ones are hidden and used again for a longer text.
 */
#include "play/NumberGlyphs.h"

#include <memory>
#include <string_view>

#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace {

/// A glyph's advance, as a share of its width: the pictures carry their outline's margin.
constexpr float kAdvance = 0.78f;
// With both anchors here a glyph's anchored position counts from the middle of the parent, which
// matches the row starting at minus half its width.
constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Gives null for a character without a picture name or file; Rebuild then leaves that character
// out, with no gap in the row.
std::shared_ptr<engine::Sprite> Glyph(const std::string& font, char c) {
    const std::string name = NumberGlyphs::GlyphName(c);
    if (name.empty()) return nullptr;
    const std::string path = font + "/" + name;
    return engine::Resources::Exists(path, {".svg", ".png"}) ? engine::Sprite::Load(path) : nullptr;
}

}  // namespace

bool NumberGlyphs::IsNumberFont(const std::string& font) {
    return !font.empty() && engine::Resources::Exists(font + "/0", {".svg", ".png"});
}

// Follow asks this every frame, so the last answer is kept to spare the resource lookup. The start
// values, an empty font and false, already agree with IsNumberFont.
bool NumberGlyphs::NumberFont(const std::string& font) {
    if (font != checkedFont_) {
        checkedFont_ = font;
        checkedIsNumber_ = IsNumberFont(font);
    }
    return checkedIsNumber_;
}

std::string NumberGlyphs::GlyphName(char c) {
    if (c >= '0' && c <= '9') return std::string(1, c);
    if (c == '+') return "plus";
    if (c == 'x' || c == 'X') return "x";
    return "";
}

void NumberGlyphs::LoadFont(const std::string& font) {
    if (!IsNumberFont(font)) return;
    for (char c : std::string_view("0123456789+x")) Glyph(font, c);
}

int NumberGlyphs::shownGlyphs() const {
    int n = 0;
    for (const auto& g : glyphs_) n += g && g->activeSelf();
    return n;
}

// Only the Text component is disabled, so its string, font and alpha can still be read here each
// frame. When its font is no number font, text and font become empty, which makes Rebuild hide the
// glyphs.
void NumberGlyphs::Follow() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    const bool glyphs = NumberFont(label->font);
    label->SetEnabled(!glyphs);
    text = glyphs ? label->text : std::string();
    font = glyphs ? label->font : std::string();
    // Only the alpha follows the label; red, green and blue stay as set on this component.
    color.a = label->color().a;
}

void NumberGlyphs::LateUpdate() {
    Follow();
    auto* rt = GetComponent<engine::RectTransform>();
    // An explicit height wins, then the rectangle's height, and 0.5 serves an object without a
    // rectangle.
    const float h = height > 0 ? height : rt ? rt->sizeDelta.y : 0.5f;
    if (text != shownText_ || font != shownFont_ || h != shownHeight_) {
        shownText_ = text;
        shownFont_ = font;
        shownHeight_ = h;
        Rebuild();
    }
    // The tint stands outside the change check, so a fade shows each frame without a rebuild.
    for (const auto& g : glyphs_) {
        if (!g) continue;
        if (auto* image = g->GetComponent<engine::Image>()) image->SetColor(color);
        else if (auto* look = g->GetComponent<engine::SpriteRenderer>()) look->SetColor(color);
    }
}

engine::Object* NumberGlyphs::NewGlyph() {
    engine::Object* g = engine::CreateObject("Glyph", transform());
    if (GetComponent<engine::RectTransform>()) {
        g->AddComponent<engine::RectTransform>();
        // The glyphs must not catch taps meant for the control they are drawn on.
        g->AddComponent<engine::Image>()->raycastTarget = false;
    } else {
        g->AddComponent<engine::SpriteRenderer>();
    }
    return g;
}

void NumberGlyphs::MakeGlyphs(int count) {
    while (static_cast<int>(glyphs_.size()) < count) {
        engine::Object* g = NewGlyph();
        g->SetActive(false);
        glyphs_.emplace_back(g);
    }
}

// Measures the whole row first, because the left edge depends on its width, then places the glyphs
// from left to right. Each picture is scaled to the shown height with its proportions kept.
void NumberGlyphs::Rebuild() {
    std::vector<std::pair<std::shared_ptr<engine::Sprite>, engine::Vec2>> row;  // picture, size
    if (NumberFont(font))
        for (char c : text)
            if (auto sprite = Glyph(font, c); sprite && sprite->height() > 0)
                row.push_back({sprite, {shownHeight_ * sprite->width() / sprite->height(), shownHeight_}});
    // Each glyph but the last counts only its advance. Three glyphs 10 wide give 7.8 + 7.8 + 10 =
    // 25.6, so the row starts at -12.8 and the centres fall at -7.8, 0 and 7.8.
    float width = 0;
    for (size_t i = 0; i < row.size(); ++i) width += i + 1 < row.size() ? row[i].second.x * kAdvance : row[i].second.x;
    float x = -width / 2;
    for (size_t i = 0; i < row.size(); ++i) {
        // The index rises by one and each pass leaves a glyph at its place, so one append is
        // enough; a glyph whose object is gone is replaced in its slot.
        if (i == glyphs_.size()) glyphs_.emplace_back(NewGlyph());
        else if (!glyphs_[i]) glyphs_[i] = NewGlyph();
        engine::Object* g = glyphs_[i].get();
        g->SetActive(true);
        const auto& [sprite, size] = row[i];
        const float cx = x + size.x / 2;
        if (auto* image = g->GetComponent<engine::Image>()) {
            image->sprite = sprite;
            auto* grt = g->GetComponent<engine::RectTransform>();
            // Anchors set keep the anchored position, which is set next anyway: a new character has
            // its anchors at the centre already, so only one that has lost them is set again.
            if (grt->anchorMin != kCentre || grt->anchorMax != kCentre) grt->SetAnchors(kCentre, kCentre);
            grt->sizeDelta = size;
            grt->SetAnchoredPosition({cx, 0});
        } else if (auto* look = g->GetComponent<engine::SpriteRenderer>()) {
            look->sprite = sprite;
            look->size = size;
            // Neighbours overlap because the advance is less than the width; rising orders make
            // each character draw over the one before it.
            look->sortingOrder = sortingOrder + static_cast<int>(i);
            g->transform()->SetLocalPosition({cx, 0, 0});
        }
        x += size.x * kAdvance;
    }
    // Going from "100" to "12" hides the third glyph here.
    for (size_t i = row.size(); i < glyphs_.size(); ++i)
        if (glyphs_[i]) glyphs_[i]->SetActive(false);
}

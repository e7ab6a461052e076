/*
 * Draws text by rendering whole strings with SDL_ttf into textures and reusing them from frame to
 * frame. DrawGraphic works out the on-screen pixel size, asks RenderString for the text and, if
 * wanted, its outline, and places both in the rectangle. RenderString looks in a cache of renders
 * and opens fonts through OpenFont, which keeps them until the process ends. The preferred sizes
 * measure with the same shared fonts, so font settings changed for one render have to be put back.
 */
#include "engine/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace engine {

namespace {
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// Tries the name as a resource, then as a file in the DejaVu folder, and falls back to the default
// face. The bold flag picks a file only for that default; OpenFont handles it for named fonts.
std::string FontFile(const std::string& font, bool bold) {
    if (!font.empty()) {
        std::string r = Resources::Resolve(font, {".ttf", ".otf"});
        if (!r.empty()) return r;
        std::string d = std::string(kDejaVuDir) + font + ".ttf";
        // Opened only to find out whether the file exists.
        if (SDL_RWops* f = SDL_RWFromFile(d.c_str(), "rb")) {
            SDL_RWclose(f);
            return d;
        }
    }
    return std::string(kDejaVuDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

// Open fonts, closed (and the library shut) when the process ends.
struct FontCache {
    std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts;
    bool inited = false;
    // Fonts have to be closed before TTF_Quit, as they belong to the library it shuts down.
    ~FontCache() {
        for (auto& [_, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (inited) TTF_Quit();
    }
};

TTF_Font* OpenFont(const std::string& font, bool bold, int px) {
    static FontCache cache;
    if (!cache.inited) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: ") + TTF_GetError());
            return nullptr;
        }
        cache.inited = true;
    }
    auto key = std::make_tuple(font, bold, px);
    // A font that failed to open is kept as null, so its error is logged once and not on every
    // frame.
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FontFile(font, bold).c_str(), px);
    if (!f) Log::Error(std::string("text: no font: ") + TTF_GetError());
    // A named font file that is not bold gets the bold style drawn by the library.
    if (f && bold && !font.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    cache.fonts[key] = f;
    return f;
}

struct Render {
    Raster raster;
    uint64_t gen = 0;
    int64_t used = 0;
};
using Key = std::tuple<std::string, std::string, bool, int, int, int, int>;  // text, font, bold, px, wrap, outline, align
std::map<Key, Render>& Renders() {
    static std::map<Key, Render> renders;
    return renders;
}

void Evict() {
    // Strings not drawn for a few seconds go; keeps changing HUD numbers from piling up.
    auto& r = Renders();
    int64_t now = Time::frameCount();
    for (auto it = r.begin(); it != r.end();) {
        // An entry goes after more than 180 frames without use, which is three seconds at 60
        // frames a second. Entries of an older renderer generation go at once; their textures went
        // with that renderer, so only the current generation's are destroyed.
        if (it->second.gen != Renderer::Generation() || now - it->second.used > 180) {
            if (it->second.raster.texture && it->second.gen == Renderer::Generation())
                SDL_DestroyTexture(it->second.raster.texture);
            it = r.erase(it);
        } else {
            ++it;
        }
    }
}

const Render* RenderString(SDL_Renderer* sdl, const std::string& text, const std::string& font, bool bold, int px,
                           int wrapPx, int outline, int align) {
    auto& cache = Renders();
    Key key{text, font, bold, px, wrapPx, outline, align};
    // An entry from an older generation counts as a miss and is overwritten at the end with a
    // fresh render.
    if (auto it = cache.find(key); it != cache.end() && it->second.gen == Renderer::Generation()) {
        it->second.used = Time::frameCount();
        return &it->second;
    }
    if (cache.size() > 512) Evict();
    TTF_Font* f = OpenFont(font, bold, px);
    if (!f) return nullptr;
    // The outline is a setting on the shared font, so it is put back to 0 after rendering;
    // otherwise later measurements with this font would include it.
    TTF_SetFontOutline(f, outline);
    // Lines of a block line up like the block does in its rectangle.
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    // Rendered in white and coloured when drawn, so one texture serves every colour and a fade
    // needs no new render.
    SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at newlines, which the plain render call would not do.
    SDL_Surface* s = wrapPx > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapPx))
                                : TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
    TTF_SetFontOutline(f, 0);
    if (!s) return nullptr;
    Render r;
    r.raster = MakeRaster(sdl, s);
    r.gen = Renderer::Generation();
    r.used = Time::frameCount();
    SDL_FreeSurface(s);
    return &(cache[key] = r);
}
}  // namespace

void Text::ClearCache() {
    for (auto& [_, r] : Renders())
        if (r.raster.texture && r.gen == Renderer::Generation()) SDL_DestroyTexture(r.raster.texture);
    Renders().clear();
}

// Measured at the plain font size in local units, not at the screen size. The widest line counts,
// wrapping is left out, and the outline adds its width on both sides.
float Text::preferredWidth() const {
    TTF_Font* f = OpenFont(font, bold, std::max(1, fontSize));
    if (!f || text.empty()) return 0;
    int best = 0;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) best = std::max(best, w);
    }
    return static_cast<float>(best) + 2 * outlineWidth;
}

float Text::preferredHeight() const {
    TTF_Font* f = OpenFont(font, bold, std::max(1, fontSize));
    if (!f || text.empty()) return 0;
    // Counts newlines, so "a\nb" is two lines and a newline at the end adds an empty one.
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return static_cast<float>(TTF_FontLineSkip(f) * lines) + 2 * outlineWidth;
}

void Text::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty() || fontSize <= 0) return;
    Rect r = rt->rect();
    // Render at the on-screen pixel size so scaled text stays sharp.
    SDL_FPoint c[4];
    TargetCorners(ctx, r, c);
    // Pixels per local unit: a rectangle 200 wide that covers 300 pixels gives 1.5. A side of zero
    // length cannot be measured, so the height stands in for the width, and 1 if both are zero.
    float sx = r.w > 0 ? std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) / r.w : 1;
    float sy = r.h > 0 ? std::hypot(c[3].x - c[0].x, c[3].y - c[0].y) / r.h : sx;
    float scale = std::max(0.01f, r.w > 0 ? sx : sy);
    int px = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 400);
    // Fonts open at whole pixel sizes, and this makes up the difference. Size 13 at scale 1.5
    // wants 19.5 pixels, renders at 20 and leaves k = 0.975.
    float k = fontSize * scale / px;  // leftover scale of the render
    // The wrap width has to be in pixels of the render, not of the screen. With the numbers above,
    // a width of 200 gives 200 * 1.5 / 0.975, cut to 307.
    int wrapPx = wrap && r.w > 0 ? std::max(1, static_cast<int>(r.w * scale / k)) : 0;
    int outline = static_cast<int>(std::lround(outlineWidth * scale));
    // Alignment counts through a grid of three columns, row by row from the top: 5 is column 2,
    // row 1, so right and middle.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const Color colr = DrawColor(groupAlpha);
    if (colr.a <= 0.002f) return;  // unseen, outline too: not rendered
    // This pointer stays good through the second RenderString call below: std::map does not move
    // its entries, and Evict spares those used in this frame.
    const Render* main = RenderString(ctx.sdl, text, font, bold, px, wrapPx, 0, col);
    if (!main || !main->raster.texture) return;
    // Block size in local units.
    float w = main->raster.w * k / scale, h = main->raster.h * k / scale;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w;
    float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) / 2 : r.y;
    if (outline > 0) {
        if (const Render* o = RenderString(ctx.sdl, text, font, bold, px, wrapPx, outline, col); o && o->raster.texture) {
            float ow = o->raster.w * k / scale, oh = o->raster.h * k / scale;
            // The outlined render is larger, so half of the extra goes on each side to keep it
            // centred on the text. It is drawn first and the text covers its middle.
            float ox = x - (ow - w) / 2, oy = y - (oh - h) / 2;
            SDL_FPoint oc[4];
            TargetCorners(ctx, {ox, oy, ow, oh}, oc);
            Color oc2 = outlineColor;
            // Lets the outline fade together with the text.
            oc2.a *= colr.a;
            ctx.Quad(&o->raster, oc, oc2);
        }
    }
    TargetCorners(ctx, {x, y, w, h}, c);
    ctx.Quad(&main->raster, c, colr);
}

}  // namespace engine

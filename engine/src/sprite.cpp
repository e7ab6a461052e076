/*
 * Turns image files, bytes and surfaces into shared sprites and keeps the textures they are drawn
 * with. Load looks in a cache by path, then builds the sprite through FromSvg, which keeps the SVG
 * text, or through FromBytes and Adopt, which keep RGBA32 pixels. For drawing,
 * SpriteRenderer::Draw works out the world corners, DrawSpriteQuad measures them on the target,
 * and Texture finds or makes a raster for that size. Textures belong to one renderer generation:
 * when it changes they are forgotten, not destroyed, so the generation is checked before textures_
 * is used.
 */
#include "engine/sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache() {
    // Built on the first call, so it is ready even if another static object loads a sprite while
    // starting up.
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Takes over the surface: the input is freed whether or not the conversion works, so callers must
// use only the result. Null passes through, which lets a failed load be handed in directly.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string s = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = s.find_last_of('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

// A plain number, optionally in px: "128", "67.5", "64px". Anything else (other units, percent)
// is left to the rasteriser.
bool PlainLength(const std::string& text, float& out) {
    size_t n = text.size();
    if (text.ends_with("px")) n -= 2;
    // Text of just "px", or an empty value, leaves nothing to parse.
    if (n == 0) return false;
    bool digit = false, dot = false;
    for (size_t i = 0; i < n; ++i) {
        char ch = text[i];
        if (ch >= '0' && ch <= '9') digit = true;
        else if (ch == '.' && !dot) dot = true;
        else return false;
    }
    // A lone "." gets through the loop but would make std::stof throw. Signs and exponents were
    // already refused there, so "-5" and "1e3" never reach it.
    if (!digit) return false;
    out = std::stof(text.substr(0, n));
    return out > 0;
}

// The value of an attribute of the root <svg> tag, none when it is not there.
std::optional<std::string> RootAttribute(const std::string& svg, const std::string& name) {
    size_t open = svg.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    size_t close = svg.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    // The search can also hit the tail of a longer name, such as "width=" inside "stroke-width=".
    // Only a match with white space before it counts; the others are stepped over. The root tag
    // opens with '<', so a match always has a character before it.
    for (size_t at = svg.find(name + "=", open); at != std::string::npos && at < close; at = svg.find(name + "=", at + 1)) {
        char before = svg[at - 1];
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        size_t q = at + name.size() + 1;
        char quote = svg[q];
        if (quote != '"' && quote != '\'') return std::nullopt;
        size_t end = svg.find(quote, q + 1);
        if (end == std::string::npos || end > close) return std::nullopt;
        return svg.substr(q + 1, end - q - 1);
    }
    return std::nullopt;
}

// The size the rasteriser gives an SVG drawn at its own size, read from its root tag's plain
// width and height (rounded up to whole pixels, as the rasteriser does); false when it has none.
bool SvgSize(const std::string& svg, int& w, int& h) {
    auto ws = RootAttribute(svg, "width"), hs = RootAttribute(svg, "height");
    float fw = 0, fh = 0;
    if (!ws || !hs || !PlainLength(*ws, fw) || !PlainLength(*hs, fh)) return false;
    // A width of "67.5" gives 68.
    w = static_cast<int>(std::ceil(fw));
    h = static_cast<int>(std::ceil(fh));
    return true;
}

SDL_Surface* RasteriseSvg(const std::string& svg) {
    // The stream reads straight from the string's memory without copying it, so the string has to
    // outlive the load.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = ToRgba(IMG_LoadSVG_RW(rw));
    SDL_RWclose(rw);
    return s;
}
}  // namespace

Sprite::~Sprite() {
    // Textures die with the renderer that made them, so only those of the current generation are
    // still there to be destroyed. The pixels do not depend on a renderer and are freed in both
    // cases.
    if (generation_ == Renderer::Generation())
        for (auto& [_, d] : textures_) SDL_DestroyTexture(d.raster.texture);
    if (pixels_) SDL_FreeSurface(pixels_);
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svg, const std::string& name) {
    auto sp = std::shared_ptr<Sprite>(new Sprite());
    // The pixels at the own size are made when first needed: most SVGs are only drawn, at other
    // sizes, and each of those is rasterised on its own.
    if (!SvgSize(svg, sp->width_, sp->height_)) {
        // Without a plain size in the root tag, only a real raster tells the size, so it is made
        // at once and kept as the pixels. An SVG that cannot be rasterised is refused here; one
        // with a plain size is not tried until it is needed.
        SDL_Surface* s = RasteriseSvg(svg);
        if (!s) return nullptr;
        sp->pixels_ = s;
        sp->width_ = s->w;
        sp->height_ = s->h;
    }
    sp->name_ = name;
    sp->svg_ = std::move(svg);
    return sp;
}

SDL_Surface* Sprite::Pixels() const {
    // A failed SVG is remembered, so it is not parsed again on each call. Bitmap sprites got their
    // pixels in Adopt and return them directly.
    if (!pixels_ && isVector() && !rasterFailed_) {
        pixels_ = RasteriseSvg(svg_);
        rasterFailed_ = !pixels_;
    }
    return pixels_;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto& cache = Cache();
    // The key is the path as asked for, not the resolved file, so "hero" and "hero.png" are
    // separate entries even if both lead to the same image. Failures are not stored, so a missing
    // sprite is looked up and logged again on the next call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Resources::Resolve(path, {".svg", ".png"});
    std::shared_ptr<Sprite> sp;
    if (!file.empty()) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        sp = file.ends_with(".svg") ? FromSvg(ss.str(), Stem(path)) : FromBytes(ss.str(), Stem(path));
    }
    if (!sp) {
        Log::Error("sprite not found: " + path);
        return nullptr;
    }
    cache[path] = sp;
    return sp;
}

std::shared_ptr<Sprite> Sprite::FromBytes(const std::string& bytes, const std::string& name, Vec2 pivot) {
    if (bytes.empty()) return nullptr;
    // SVG is told by its content, as bytes carry no file name. The tag must start within the first
    // 512 bytes, which leaves room for an XML header or a comment before it.
    if (bytes.find("<svg") != std::string::npos && bytes.find("<svg") < 512) {
        auto sp = FromSvg(bytes, name);
        if (sp) sp->pivot_ = pivot;
        return sp;
    }
    // The 1 makes IMG_Load_RW close the stream itself; the SVG loaders do not, so their callers
    // close it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return Adopt(ToRgba(IMG_Load_RW(rw, 1)), name, pivot);
}

std::shared_ptr<Sprite> Sprite::FromSurface(SDL_Surface* surface, const std::string& name, Vec2 pivot) {
    if (!surface) return nullptr;
    // Converting makes a new surface, so the caller still owns the one passed in.
    return Adopt(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), name, pivot);
}

// Takes ownership of the surface, which the sprite's destructor frees. It must already be RGBA32,
// as GetPixel reads four bytes per pixel in that order.
std::shared_ptr<Sprite> Sprite::Adopt(SDL_Surface* rgba, const std::string& name, Vec2 pivot) {
    if (!rgba) return nullptr;
    auto sp = std::shared_ptr<Sprite>(new Sprite());
    sp->name_ = name;
    sp->pixels_ = rgba;
    sp->width_ = rgba->w;
    sp->height_ = rgba->h;
    sp->pivot_ = pivot;
    return sp;
}

// Drops only the cache's own references: a sprite still held elsewhere lives on, but the next Load
// of its path makes a new one.
void Sprite::ClearCache() { Cache().clear(); }

Color Sprite::GetPixel(float u, float v) const {
    SDL_Surface* pixels = Pixels();
    if (!pixels || width_ <= 0 || height_ <= 0) return Color::Clear();
    // The outer clamp is for u = 1: with a width of 64 it gives 64, one past the last column, and
    // becomes 63.
    int x = std::clamp(static_cast<int>(std::clamp(u, 0.0f, 1.0f) * width_), 0, width_ - 1);
    // v runs upwards while rows run downwards, so v = 1 reads the top row.
    int y = std::clamp(static_cast<int>((1 - std::clamp(v, 0.0f, 1.0f)) * height_), 0, height_ - 1);
    // Rows are stepped by pitch, which may be larger than width times 4.
    const uint8_t* p = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Sprite::ForgetOldTextures() {
    if (generation_ == Renderer::Generation()) return;
    textures_.clear();  // the old target took its textures with it
    generation_ = Renderer::Generation();
}

const Raster* Sprite::Keep(DrawnKey key, const Raster& r) {
    // A failed raster is not stored, so the next draw tries again.
    if (!r.texture) return nullptr;
    // Callers have already looked for the key and missed it, so one entry goes out for the one
    // coming in and the count stays at 24 or below.
    if (textures_.size() >= 24) {
        // Sizes that animate (scale tweens) would pile up: drop the least recently drawn.
        auto oldest = std::min_element(textures_.begin(), textures_.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        SDL_DestroyTexture(oldest->second.raster.texture);
        textures_.erase(oldest);
    }
    Drawn& d = textures_[key];
    d = {r, ++useClock_};
    // Points into textures_, so it holds only until this entry is evicted or the generation
    // changes.
    return &d.raster;
}

const Raster* Sprite::Texture(SDL_Renderer* sdl, float pixelW, float pixelH) {
    if (!sdl || (!pixels_ && !isVector())) return nullptr;
    ForgetOldTextures();
    int bucket = 0;
    // Bitmaps stay in bucket 0: one texture serves them at any drawn size.
    if (isVector()) {
        // Rasterised at the drawn size of the larger side, to the pixel: drawn unscaled, sharp.
        float want = std::fabs(width_ >= height_ ? pixelW : pixelH);
        bucket = std::clamp(static_cast<int>(std::lround(want)), 1, 2048);
        // Bucket 0 stands for the own size, which can reuse the pixels Pixels() keeps instead of a
        // second raster.
        if (bucket == std::max(width_, height_)) bucket = 0;
    }
    const DrawnKey key{bucket, 0, 0};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUse = ++useClock_;
        return &it->second.raster;
    }
    Raster r;
    if (bucket == 0) {
        if (SDL_Surface* own = Pixels()) r = MakeRaster(sdl, own);
    } else {
        // The larger side becomes the bucket and the other keeps its proportion: a 100 by 50 SVG
        // in bucket 200 has k = 2 and is rasterised at 200 by 100. Very thin images still get at
        // least one pixel.
        float k = bucket / static_cast<float>(std::max(width_, height_));
        int w = std::max(1, static_cast<int>(std::lround(width_ * k)));
        int h = std::max(1, static_cast<int>(std::lround(height_ * k)));
        SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
        SDL_Surface* s = ToRgba(IMG_LoadSizedSVG_RW(rw, w, h));
        SDL_RWclose(rw);
        if (s) {
            r = MakeRaster(sdl, s);
            SDL_FreeSurface(s);
        }
    }
    return Keep(key, r);
}

const Raster* Sprite::ScaledTexture(SDL_Renderer* sdl, const Raster* from, int w, int h, bool now) {
    if (!sdl || !from || w <= 0 || h <= 0 || generation_ != Renderer::Generation()) return nullptr;
    // The source is found by address, so from has to be a pointer this sprite handed out and still
    // keeps. Its bucket goes into the new key, so copies of the same size made from different
    // rasters stay apart.
    auto source = std::find_if(textures_.begin(), textures_.end(), [&](auto& e) { return &e.second.raster == from; });
    if (source == textures_.end()) return nullptr;
    const DrawnKey key{std::get<0>(source->first), w, h};
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUse = ++useClock_;
        return &it->second.raster;
    }
    // Unless now is set, a new size is made only when asked for twice in a row. While a size
    // animates through 100, 101 and 102 each ask gives null; a second 102 makes the raster.
    if (!now && key != lastScaledAsk_) {
        lastScaledAsk_ = key;
        return nullptr;
    }
    // The scaled copy is made before Keep runs, so from is still there to read even if Keep then
    // evicts it.
    return Keep(key, MakeScaledRaster(sdl, *from, w, h));
}

void DrawSpriteQuad(RenderContext& ctx, Sprite* sprite, const Vec3 world[4], Color color, bool flipX, bool flipY) {
    SDL_FPoint c[4];
    for (int i = 0; i < 4; ++i) c[i] = ctx.WorldToTarget(world[i]);
    if (!ctx.Shows(c, color)) return;  // no raster for what cannot be seen
    auto len = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // Corner 1 lies along the width from corner 0 and corner 3 along the height, the order
    // WorldCorners fills in. Lengths are measured on the target, so they include zoom and
    // rotation.
    const Raster* tex = sprite ? sprite->Texture(ctx.sdl, len(c[0], c[1]), len(c[0], c[3])) : nullptr;
    // A null sprite goes on to Quad without a texture, but a sprite whose texture could not be
    // made draws nothing.
    if (sprite && !tex) return;
    // Holds the two ends, not an origin and a size: u runs from 0 to 1, or from 1 to 0 when
    // flipped.
    SDL_FRect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    ctx.Quad(tex, c, color, uv, sprite);
}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    Vec2 sz = size ? *size : (sprite ? sprite->worldSize() : Vec2{0, 0});
    Vec2 pv = sprite ? sprite->pivot() : Vec2{0.5f, 0.5f};
    // The pivot is a fraction of the size and lands on the transform's origin. A 2 by 1 sprite
    // with pivot (0.5, 0.5) spans x from -1 to 1 and y from -0.5 to 0.5.
    float x0 = -pv.x * sz.x, y0 = -pv.y * sz.y, x1 = x0 + sz.x, y1 = y0 + sz.y;
    const Transform* t = transform();
    out[0] = t->TransformPoint({x0, y0, 0});
    out[1] = t->TransformPoint({x1, y0, 0});
    out[2] = t->TransformPoint({x1, y1, 0});
    out[3] = t->TransformPoint({x0, y1, 0});
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite) return;
    Vec3 w[4];
    WorldCorners(w);
    DrawSpriteQuad(ctx, sprite.get(), w, color_, flipX, flipY);
}

}  // namespace engine

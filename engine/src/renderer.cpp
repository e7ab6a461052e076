#include "engine/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/canvas.h"
#include "engine/darken.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/text.h"

namespace engine {

// --- sorting layers ---

namespace {
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Set(const std::vector<std::string>& names) {
    auto& v = LayerNames();
    v = names;
    if (std::find(v.begin(), v.end(), "Default") == v.end()) v.insert(v.begin(), "Default");
}

int SortingLayers::Rank(const std::string& name) {
    auto& v = LayerNames();
    auto it = std::find(v.begin(), v.end(), name);
    if (it == v.end()) it = std::find(v.begin(), v.end(), "Default");
    return static_cast<int>(it - v.begin());
}

const std::string& SortingLayers::NameOf(int id) {
    auto& v = LayerNames();
    if (id < 0 || id >= static_cast<int>(v.size())) return v[Rank("Default")];
    return v[id];
}

const std::vector<std::string>& SortingLayers::All() { return LayerNames(); }

// --- render context ---

SDL_FPoint RenderContext::WorldToTarget(Vec3 world) const {
    Vec3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, Camera::kScreenHeight - s.y};
}

namespace {
// One pass over the pixels: the bounds of those not fully clear, and a large rectangle without a
// see-through pixel, grown row by row from the row with the widest opaque run (any opaque
// rectangle gives the same pixels; a larger one saves more).
Raster Measured(SDL_Texture* t, const Uint32* argb, int pitch, int w, int h) {
    Raster r{t, w, h, {0, 0, 0, 0}, {0, 0, 0, 0}, nullptr};
    std::vector<int> runL(static_cast<size_t>(h)), runR(static_cast<size_t>(h));  // widest opaque run per row
    int x0 = w, y0 = h, x1 = -1, y1 = -1, widest = 0;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = argb + static_cast<size_t>(y) * pitch;
        int first = -1, last = -1, start = -1, L = 0, R = 0;
        for (int x = 0; x < w; ++x) {
            const Uint32 a = row[x] >> 24;
            if (a) {
                if (first < 0) first = x;
                last = x;
            }
            if (a == 0xffu) {
                if (start < 0) start = x;
            } else if (start >= 0) {
                if (x - start > R - L) L = start, R = x;
                start = -1;
            }
        }
        if (start >= 0 && w - start > R - L) L = start, R = w;
        if (first >= 0) x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = y;
        runL[y] = L, runR[y] = R;
        if (R - L > runR[widest] - runL[widest]) widest = y;
    }
    if (x1 < 0) return r;
    r.visible = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    int lo = widest, hi = widest, L = runL[widest], R = runR[widest];
    if (R <= L) return r;
    r.core = {L, lo, R - L, 1};
    auto area = [&](int row) { return (std::min(R, runR[row]) - std::max(L, runL[row])) * (hi - lo + 2); };
    while (true) {
        const int up = lo > 0 ? area(lo - 1) : 0, down = hi < h - 1 ? area(hi + 1) : 0;
        if (up <= 0 && down <= 0) break;
        const int row = up >= down ? --lo : ++hi;
        L = std::max(L, runL[row]), R = std::min(R, runR[row]);
        if ((R - L) * (hi - lo + 1) > r.core.w * r.core.h) r.core = {L, lo, R - L, hi - lo + 1};
    }
    return r;
}

// Below this many opaque pixels a split draw costs more than the copying saves.
constexpr int kSplitArea = 64 * 64;
}  // namespace

// A raster's pixels for the software target, row by row, and each row's runs of pixels that are
// not fully clear: runs of opaque pixels to copy, and runs to blend (see-through pixels, with a
// few clear or opaque ones taken in so that the blending goes four pixels at a time).
struct RasterPixels {
    struct Run {
        uint16_t x, n;
        bool copy;
    };
    int w = 0, h = 0;
    std::vector<Uint32> argb;
    std::vector<Run> runs;
    std::vector<uint32_t> rowRuns;  // row y's runs are [rowRuns[y], rowRuns[y + 1])
};

namespace {
// Opaque runs shorter than this are blended with their neighbours (an opaque pixel blends to a copy).
constexpr int kCopyRun = 8;

std::shared_ptr<const RasterPixels> KeepPixels(SDL_Renderer* sdl, std::vector<Uint32> argb, int w, int h) {
    SDL_RendererInfo info;
    if (w > 0xffff || SDL_GetRendererInfo(sdl, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    auto px = std::make_shared<RasterPixels>();
    px->w = w, px->h = h;
    px->rowRuns.reserve(static_cast<size_t>(h) + 1);
    auto add = [&](int x, int n, bool copy) {
        auto& runs = px->runs;
        if (!runs.empty() && px->rowRuns.back() < runs.size() && !copy && !runs.back().copy &&
            runs.back().x + runs.back().n == x)
            runs.back().n = static_cast<uint16_t>(runs.back().n + n);
        else
            runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(n), copy});
    };
    for (int y = 0; y < h; ++y) {
        px->rowRuns.push_back(static_cast<uint32_t>(px->runs.size()));
        const Uint32* row = &argb[static_cast<size_t>(y) * w];
        auto alpha = [&](int x) { return row[x] >> 24; };
        for (int x = 0; x < w;) {
            if (alpha(x) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < w && alpha(end) == 0xffu) ++end;
            if (end - x >= kCopyRun) {
                add(x, end - x, true);
            } else {
                end = std::min(w, x + 4);
                add(x, end - x, false);
            }
            x = end;
        }
    }
    px->rowRuns.push_back(static_cast<uint32_t>(px->runs.size()));
    px->argb = std::move(argb);
    return px;
}

// SDL's blend of an untinted copy, pixel for pixel as its blitter does it (alpha in 1/256 steps;
// a clear pixel leaves the target as it was, an opaque one is copied).
inline Uint32 BlendUntinted(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, na = 255 - a;
    if (a == 0) return d;
    if (a == 0xffu) return s;
    const Uint32 rb = (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * na >> 8) & 0xff00ffu);
    const Uint32 g = (((s & 0xff00u) * a >> 8) & 0xff00u) + (((d & 0xff00u) * na >> 8) & 0xff00u);
    const Uint32 alpha = (a * 255 >> 8) + ((d >> 24) * na >> 8);
    return alpha << 24 | rb | g;
}

// SDL's blend of a tinted copy, as its blitter does it (in 1/255 steps; a clear pixel, or one the
// tint makes clear, leaves the target as it was).
inline Uint32 BlendTinted(Uint32 s, Uint32 d, SDL_Color m) {
    Uint32 sa = (s >> 24) * m.a / 255, sr = ((s >> 16) & 0xffu) * m.r / 255, sg = ((s >> 8) & 0xffu) * m.g / 255,
           sb = (s & 0xffu) * m.b / 255;
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    const Uint32 na = 255 - sa;
    const Uint32 da = sa + na * (d >> 24) / 255, dr = sr + na * ((d >> 16) & 0xffu) / 255,
                 dg = sg + na * ((d >> 8) & 0xffu) / 255, db = sb + na * (d & 0xffu) / 255;
    return da << 24 | dr << 16 | dg << 8 | db;
}

void CopyRun(const Uint32* in, Uint32* out, int n) {
#ifdef __SSE2__
    if (n >= 4 && n < 64) {
        // Short runs: four pixels at a time, the last four overlapping the ones before.
        for (int x = 0; x + 4 <= n; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 4), _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + n - 4)));
        return;
    }
#endif
    std::memcpy(out, in, static_cast<size_t>(n) * 4);
}

// Each pixel of a run through BlendUntinted, or BlendTinted when tinted.
class Blender {
public:
    Blender(bool tinted, SDL_Color m) : tinted_(tinted), m_(m) {}

    void Run(const Uint32* in, Uint32* out, int n) const {
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time, each channel in a 16-bit lane, the same sums as above.
        if (!tinted_) {
            for (; x + 4 <= n; x += 4) {
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
                __m128i r = _mm_packus_epi16(Untinted(_mm_unpacklo_epi8(s, zero_), _mm_unpacklo_epi8(d, zero_)),
                                             Untinted(_mm_unpackhi_epi8(s, zero_), _mm_unpackhi_epi8(d, zero_)));
                const __m128i a = _mm_srli_epi32(s, 24);
                const __m128i isClear = _mm_cmpeq_epi32(a, zero_), isOpaque = _mm_cmpeq_epi32(a, opaque_);
                r = _mm_or_si128(_mm_and_si128(isOpaque, s), _mm_andnot_si128(isOpaque, r));
                r = _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, r));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), r);
            }
        } else {
            for (; x + 4 <= n; x += 4) {
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                                 _mm_packus_epi16(Tinted(_mm_unpacklo_epi8(s, zero_), _mm_unpacklo_epi8(d, zero_)),
                                                  Tinted(_mm_unpackhi_epi8(s, zero_), _mm_unpackhi_epi8(d, zero_))));
            }
        }
#endif
        for (; x < n; ++x) out[x] = tinted_ ? BlendTinted(in[x], out[x], m_) : BlendUntinted(in[x], out[x]);
    }

private:
#ifdef __SSE2__
    static __m128i Alphas(__m128i v16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v16, 0xff), 0xff); }
    // v / 255 for v up to 255 * 255 is (v * 0x8081) >> 23.
    __m128i Div255(__m128i v) const { return _mm_srli_epi16(_mm_mulhi_epu16(v, k_), 7); }
    __m128i Untinted(__m128i s16, __m128i d16) const {
        const __m128i a = Alphas(s16), na = _mm_xor_si128(a, ff_);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, _mm_or_si128(a, alphaLane_)), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, na), 8));
    }
    __m128i Tinted(__m128i s16, __m128i d16) const {
        s16 = Div255(_mm_mullo_epi16(s16, mod_));
        const __m128i a = Alphas(s16), na = _mm_xor_si128(a, ff_);
        s16 = Div255(_mm_mullo_epi16(s16, _mm_or_si128(a, alphaLane_)));  // x * 255 / 255 is x
        return _mm_add_epi16(s16, Div255(_mm_mullo_epi16(d16, na)));
    }
#endif
    bool tinted_;
    SDL_Color m_;
#ifdef __SSE2__
    const __m128i zero_ = _mm_setzero_si128(), ff_ = _mm_set1_epi16(0xff), opaque_ = _mm_set1_epi32(0xff);
    const __m128i alphaLane_ = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i k_ = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i mod_ = _mm_set_epi16(m_.a, m_.r, m_.g, m_.b, m_.a, m_.r, m_.g, m_.b);
#endif
};

Uint32* TargetRow(SDL_Surface* target, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
}

// A raster drawn unscaled with its top left at (x0, y0) of the software target, inside `clip`:
// the pixels SDL's blitter gives, with the clear ones skipped and, untinted, the opaque ones copied.
// SDL blends a draw that it scales without filtering as it blends a tinted one (`asTinted`).
// A fill waiting under it (`fill`, not empty) is made first, but for the pixels that it copies.
void DrawRuns(SDL_Surface* target, const SDL_Rect& clip, const RasterPixels& px, int x0, int y0, SDL_Color col,
              bool asTinted, SDL_Rect& fill, Uint32 fillColor) {
    const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    const int cx1 = std::min(clip.x + clip.w, target->w), cy1 = std::min(clip.y + clip.h, target->h);
    const int lo = cx0 - x0, hi = cx1 - x0;  // the raster's columns inside the clip
    const int top = std::max(0, cy0 - y0), bottom = std::min(px.h, cy1 - y0);
    const bool tinted = asTinted || col.r != 255 || col.g != 255 || col.b != 255 || col.a != 255;
    for (int ty = fill.y; ty < fill.y + fill.h; ++ty) {
        Uint32* out = TargetRow(target, ty);
        int x = fill.x;
        const int end = fill.x + fill.w, y = ty - y0;
        if (!tinted && y >= top && y < bottom)
            for (uint32_t i = px.rowRuns[y]; i < px.rowRuns[y + 1]; ++i)
                if (const RasterPixels::Run& run = px.runs[i]; run.copy) {
                    const int a = std::max<int>(run.x, lo) + x0, b = std::min<int>(run.x + run.n, hi) + x0;
                    if (a >= b) continue;
                    if (x < std::min(a, end)) std::fill(out + x, out + std::min(a, end), fillColor);
                    x = std::max(x, b);
                }
        if (x < end) std::fill(out + x, out + end, fillColor);
    }
    fill = {0, 0, 0, 0};
    const Blender blend(tinted, col);
    for (int y = top; y < bottom; ++y) {
        const uint32_t first = px.rowRuns[y], last = px.rowRuns[y + 1];
        if (first == last) continue;
        Uint32* out = TargetRow(target, y0 + y);
        const Uint32* in = &px.argb[static_cast<size_t>(y) * px.w];
        if (tinted) {
            // A tinted clear pixel leaves the target as it was: one sweep over the row's runs.
            const int a = std::max<int>(px.runs[first].x, lo);
            const int b = std::min<int>(px.runs[last - 1].x + px.runs[last - 1].n, hi);
            if (a < b) blend.Run(in + a, out + (x0 + a), b - a);
            continue;
        }
        for (uint32_t i = first; i < last; ++i) {
            const RasterPixels::Run& run = px.runs[i];
            const int a = std::max<int>(run.x, lo), b = std::min<int>(run.x + run.n, hi);
            if (a >= b) continue;
            if (run.copy) CopyRun(in + a, out + (x0 + a), b - a);
            else blend.Run(in + a, out + (x0 + a), b - a);
        }
    }
}
}  // namespace

bool RenderContext::Shows(const SDL_FPoint c[4], Color color) const {
    if (color.a <= 0.002f) return false;
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i)
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x), y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    // A pixel of slack for SDL's rounding of the rectangle it draws.
    return x1 >= -1 && y1 >= -1 && x0 <= Camera::kScreenWidth + 1 && y0 <= Camera::kScreenHeight + 1;
}

void RenderContext::Quad(const Raster* raster, const SDL_FPoint c[4], Color color, SDL_FRect uv, Sprite* sprite) const {
    if (!Shows(c, color)) return;
    auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_Color col{u8(color.r), u8(color.g), u8(color.b), u8(color.a)};
    const float u0 = uv.x, v0 = uv.y, u1 = uv.w, v1 = uv.h;
    // A rectangle (rotated or not) goes through the blitter, which the software target does far
    // faster than triangles; anything skewed is drawn as two triangles.
    const float ex = c[1].x - c[0].x, ey = c[1].y - c[0].y, fx = c[3].x - c[0].x, fy = c[3].y - c[0].y;
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    const bool rect = w > 0 && h > 0 && std::fabs(ex * fx + ey * fy) < 1e-3f * w * h &&
                      std::fabs(c[2].x - (c[1].x + fx)) < 0.5f && std::fabs(c[2].y - (c[1].y + fy)) < 0.5f;
    // Our corners run counter-clockwise on screen (y down: the cross product is negative).
    const bool mirrored = ex * fy - ey * fx > 0;
    if (rect && !mirrored) {
        const float angle = std::atan2(ey, ex) * kRad2Deg;
        const SDL_FPoint centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        if (!raster) {
            if (std::fabs(angle) < 0.01f) {
                Fill();
                SDL_SetRenderDrawColor(sdl, col.r, col.g, col.b, col.a);
                SDL_RenderFillRectF(sdl, &dst);
                return;
            }
        } else {
            const Raster* r = raster;
            bool blendAsScaled = false;  // the copy stands in for a draw that SDL scales to the target
            int flip = SDL_FLIP_NONE;
            float a0 = u0, a1 = u1, b0 = v0, b1 = v1;
            if (a0 > a1) std::swap(a0, a1), flip |= SDL_FLIP_HORIZONTAL;
            if (b0 > b1) std::swap(b0, b1), flip |= SDL_FLIP_VERTICAL;
            SDL_Rect src{static_cast<int>(a0 * r->w + 0.5f), static_cast<int>(b0 * r->h + 0.5f),
                         std::max(1, static_cast<int>((a1 - a0) * r->w + 0.5f)),
                         std::max(1, static_cast<int>((b1 - b0) * r->h + 0.5f))};
            const bool upright = std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE;
            if (upright && std::fabs(dst.w - src.w) < 1 && std::fabs(dst.h - src.h) < 1) {
                // Within a pixel of the texture's size: draw it unscaled (the blitter's fast path).
                dst.x = std::round(centre.x - src.w / 2.0f), dst.y = std::round(centre.y - src.h / 2.0f);
                dst.w = float(src.w), dst.h = float(src.h);
            } else if (upright && sprite && offscreen && src.w == r->w && src.h == r->h) {
                // The software target scales a draw that reaches past its edges into a new surface
                // at every draw, and one inside the clip to the same pixels as that copy: the sprite
                // keeps the copy (made when a size is asked again), drawn unscaled to the same pixels.
                const SDL_Rect to{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};  // SDL's rounding
                const bool pastEdges = to.x < 0 || to.y < 0 || to.x + to.w > int(Camera::kScreenWidth) ||
                                       to.y + to.h > int(Camera::kScreenHeight);
                const SDL_Rect& k = targetClip_;
                const bool inside = to.x >= k.x && to.y >= k.y && to.x + to.w <= k.x + k.w && to.y + to.h <= k.y + k.h;
                if (pastEdges || inside)
                    if (const Raster* scaled = sprite->ScaledTexture(sdl, raster, to.w, to.h, pastEdges)) {
                        SDL_ScaleMode mode = SDL_ScaleModeLinear;
                        SDL_GetTextureScaleMode(raster->texture, &mode);
                        blendAsScaled = !pastEdges && mode == SDL_ScaleModeNearest;
                        r = scaled;
                        src = {0, 0, r->w, r->h};
                        dst.w = float(r->w), dst.h = float(r->h);
                    }
            }
            const bool whole = src.x == 0 && src.y == 0 && src.w == r->w && src.h == r->h;
            if (target && r->pixels && upright && whole && dst.w == float(r->w) && dst.h == float(r->h)) {
                // Unscaled on the software target: its pixels copied here (SDL truncates the position).
                DrawRuns(target, targetClip_, *r->pixels, int(dst.x), int(dst.y), col, blendAsScaled, fill_,
                         0xff000000u | Uint32(fillColor_.r) << 16 | Uint32(fillColor_.g) << 8 | fillColor_.b);
                return;
            }
            Fill();
            SDL_Texture* t = r->texture;
            SDL_SetTextureColorMod(t, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(t, col.a);
            const bool full = col.a == 255;  // opaque pixels stay opaque: copied, they need no blending
            if (offscreen && upright && whole && dst.w == float(r->w) && dst.h == float(r->h)) {
                // Drawn unscaled: only the visible pixels, the opaque core copied when that pays.
                // Each piece lands where SDL puts the whole (it truncates the position). A window
                // scales and filters what it draws, so there pieces could show their seams.
                const float x0 = float(int(dst.x)), y0 = float(int(dst.y));
                auto piece = [&](SDL_Rect p, SDL_BlendMode mode) {
                    if (p.w <= 0 || p.h <= 0) return;
                    const SDL_FRect to{x0 + p.x, y0 + p.y, float(p.w), float(p.h)};
                    SDL_SetTextureBlendMode(t, mode);
                    SDL_RenderCopyF(sdl, t, &p, &to);
                };
                const SDL_Rect &v = r->visible, &k = r->core;
                if (full && (r->allOpaque() || k.w * k.h >= kSplitArea)) {
                    piece({v.x, v.y, v.w, k.y - v.y}, SDL_BLENDMODE_BLEND);
                    piece({v.x, k.y + k.h, v.w, v.y + v.h - k.y - k.h}, SDL_BLENDMODE_BLEND);
                    piece({v.x, k.y, k.x - v.x, k.h}, SDL_BLENDMODE_BLEND);
                    piece({k.x + k.w, k.y, v.x + v.w - k.x - k.w, k.h}, SDL_BLENDMODE_BLEND);
                    piece(k, SDL_BLENDMODE_NONE);
                } else {
                    piece(v, SDL_BLENDMODE_BLEND);
                }
            } else {
                SDL_SetTextureBlendMode(t, full && r->allOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                if (upright) SDL_RenderCopyF(sdl, t, &src, &dst);
                else SDL_RenderCopyExF(sdl, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            return;
        }
    }
    Fill();
    SDL_Vertex v[4] = {{c[0], col, {u0, v1}}, {c[1], col, {u1, v1}}, {c[2], col, {u1, v0}}, {c[3], col, {u0, v0}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_Texture* t = raster ? raster->texture : nullptr;
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, t, v, 4, idx, 6);
}

void RenderContext::FillLater(SDL_Rect rect, SDL_Color color) {
    Fill();
    const SDL_Rect all{0, 0, target ? target->w : 0, target ? target->h : 0};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&rect, &all, &inside)) return;
    fill_ = inside, fillColor_ = color;
}

void RenderContext::Fill() const {
    if (fill_.w <= 0 || fill_.h <= 0) return;
    const Uint32 c = 0xff000000u | Uint32(fillColor_.r) << 16 | Uint32(fillColor_.g) << 8 | fillColor_.b;
    for (int y = fill_.y; y < fill_.y + fill_.h; ++y) std::fill(TargetRow(target, y) + fill_.x, TargetRow(target, y) + fill_.x + fill_.w, c);
    fill_ = {0, 0, 0, 0};
}

void RenderContext::PushClip(Rect r) {
    Rect c = clip();
    float x0 = std::max(c.x, r.x), y0 = std::max(c.y, r.y);
    float x1 = std::min(c.x + c.w, r.x + r.w), y1 = std::min(c.y + c.h, r.y + r.h);
    clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    ApplyClip();
}

void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

bool RenderContext::ClippedOut(Vec2 p) const { return !clip().Contains(p); }

void RenderContext::ApplyClip() {
    if (clips_.empty()) {
        targetClip_ = {0, 0, int(Camera::kScreenWidth), int(Camera::kScreenHeight)};
        SDL_RenderSetClipRect(sdl, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect r{static_cast<int>(c.x), static_cast<int>(Camera::kScreenHeight - (c.y + c.h)), static_cast<int>(c.w + 0.5f),
               static_cast<int>(c.h + 0.5f)};
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // empty clip: draw nothing visible
    targetClip_ = r;
    SDL_RenderSetClipRect(sdl, &r);
}

namespace {
struct DotTexture {
    Raster raster;
    uint64_t gen = 0;
};
DotTexture g_dot;
}  // namespace

const Raster* RenderContext::SoftDot() const {
    if (g_dot.raster.texture && g_dot.gen == Renderer::Generation()) return &g_dot.raster;
    const int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::min(1.0f, a * 1.6f) * 255);
        }
    g_dot.raster = MakeRaster(sdl, s);
    g_dot.gen = Renderer::Generation();
    SDL_FreeSurface(s);
    return g_dot.raster.texture ? &g_dot.raster : nullptr;
}

Raster MakeRaster(SDL_Renderer* sdl, SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c) return {};
    Raster r;
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, c)) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        r = Measured(t, static_cast<const Uint32*>(c->pixels), c->pitch / 4, c->w, c->h);
        std::vector<Uint32> argb(static_cast<size_t>(c->w) * c->h);
        for (int y = 0; y < c->h; ++y)
            std::memcpy(&argb[static_cast<size_t>(y) * c->w], static_cast<const Uint8*>(c->pixels) + y * c->pitch,
                        static_cast<size_t>(c->w) * 4);
        r.pixels = KeepPixels(sdl, std::move(argb), c->w, c->h);
    }
    SDL_FreeSurface(c);
    return r;
}

Raster MakeScaledRaster(SDL_Renderer* sdl, const Raster& from, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return {};
    // SDL's own scaling, as a draw of the texture at that size would do it.
    SDL_Texture* target = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, t);
    SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, from.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_BLEND);
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    const bool read = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(sdl, target);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Unread, nothing can be skipped: all of it visible, no core.
    if (!read) return Raster{t, w, h, {0, 0, w, h}, {0, 0, 0, 0}, nullptr};
    Raster r = Measured(t, pixels.data(), w, w, h);
    r.pixels = KeepPixels(sdl, std::move(pixels), w, h);
    return r;
}

// --- renderables ---

namespace {
std::vector<Renderable*>& LiveRenderables() {
    static std::vector<Renderable*> live;
    return live;
}
}  // namespace

int Renderable::sortingLayerID() const { return SortingLayers::Rank(sortingLayerName); }
void Renderable::SetSortingLayerID(int id) { sortingLayerName = SortingLayers::NameOf(id); }
void Renderable::OnEnable() { LiveRenderables().push_back(this); }
void Renderable::OnDisable() {
    // Listed once, from its OnEnable: the search stops where it stands.
    std::vector<Renderable*>& live = LiveRenderables();
    if (auto at = std::find(live.begin(), live.end(), this); at != live.end()) live.erase(at);
}
const std::vector<Renderable*>& Renderable::Live() { return LiveRenderables(); }

// --- pictures ---

Color Picture::At(int x, int y) const {
    int row = height - 1 - y;
    if (x < 0 || x >= width || row < 0 || row >= height) return Color::Clear();
    uint32_t p = rgba[static_cast<size_t>(row) * width + x];
    return {((p >> 24) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f};
}

bool Picture::SavePng(const std::string& file) const {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!s) return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &rgba[static_cast<size_t>(y) * width], width * 4);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// --- renderer ---

namespace {
Renderer* g_renderer = nullptr;
uint64_t g_generation = 1;
}  // namespace

Renderer::Renderer() {
    g_renderer = this;
    // A new engine may read another resource folder: nothing loaded before carries over.
    Sprite::ClearCache();
    Text::ClearCache();
    SkeletonData::ClearCache();
}

Renderer::~Renderer() {
    DetachWindow();
    if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::Get() { return g_renderer; }
uint64_t Renderer::Generation() { return g_generation; }

SDL_Renderer* Renderer::Sdl() {
    if (!g_renderer || !g_renderer->EnsureTarget()) return nullptr;
    return g_renderer->sdl_;
}

bool Renderer::AttachWindow(SDL_Window* window) {
    DetachWindow();
    sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        Log::Error(std::string("renderer: ") + SDL_GetError());
        return false;
    }
    window_ = window;
    ++g_generation;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Letterbox: the virtual screen keeps its aspect in any window size.
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(Camera::kScreenWidth), static_cast<int>(Camera::kScreenHeight));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::DetachWindow() {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (sdl_ || surface_) ++g_generation;
    sdl_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
}

bool Renderer::EnsureTarget() {
    if (sdl_) return true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Camera::kScreenWidth),
                                              static_cast<int>(Camera::kScreenHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("renderer: no offscreen surface: ") + SDL_GetError());
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        Log::Error(std::string("renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    ++g_generation;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::Render() {
    const bool picture = !screenshotFile_.empty();
    if (!window_ && !drawOffscreen_ && !picture) return;
    DrawFrame();
    if (picture) {
        std::string file;
        file.swap(screenshotFile_);
        screenshotError_.clear();
        if (!Capture().SavePng(file)) {
            screenshotError_ = std::string("could not write ") + file + ": " + SDL_GetError();
            Log::Error("screenshot: " + screenshotError_);
        }
    }
    if (window_) SDL_RenderPresent(sdl_);
}

namespace {
struct Item {
    int layer;
    int order;
    Id id;
    Renderable* renderable;
    Canvas* canvas;
};
}  // namespace

void Renderer::DrawCamera(RenderContext& ctx, const Camera* cam) {
    ctx.camera = cam;
    std::vector<Item> items;
    if (cam) {
        for (Renderable* r : Renderable::Live())
            if (cam->Sees(r->gameObject()->layer())) items.push_back({r->sortingLayerID(), r->sortingOrder, r->id(), r, nullptr});
    }
    for (Canvas* c : Canvas::DrawnBy(cam))
        items.push_back({SortingLayers::Rank(c->sortingLayerName), c->sortingOrder, c->id(), nullptr, c});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
    auto darken = [&](bool underCanvases) {
        if (cam)
            for (Darkening* d : cam->gameObject()->GetComponents<Darkening>())
                if (d->isActiveAndEnabled() && d->underCanvases == underCanvases) d->DrawPass(ctx);
    };
    bool canvasesBegun = false;
    for (const Item& it : items) {
        if (it.canvas && !canvasesBegun) {
            canvasesBegun = true;
            darken(true);
        }
        if (it.renderable) it.renderable->Draw(ctx);
        else it.canvas->Draw(ctx);
    }
    if (!canvasesBegun) darken(true);
    darken(false);
}

void Renderer::DrawFrame() {
    if (!EnsureTarget()) return;
    drewOnce_ = true;
    Canvas::LayoutAll();
    RenderContext ctx;
    ctx.sdl = sdl_;
    ctx.offscreen = !window_;
    if (ctx.offscreen) ctx.target = surface_;
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Black first, unless the first camera clears the whole screen itself.
    const Camera* first = nullptr;
    for (Camera* cam : Camera::allCameras())
        if (cam->gameObject()->activeInHierarchy()) {
            first = cam;
            break;
        }
    const bool covered = first && first->clearsBackground && first->viewport.x <= 0 && first->viewport.y <= 0 &&
                         first->viewport.w >= 1 && first->viewport.h >= 1;
    if (!covered) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->gameObject()->activeInHierarchy()) continue;
        SDL_Rect vp{static_cast<int>(cam->viewport.x * Camera::kScreenWidth),
                    static_cast<int>((1 - cam->viewport.y - cam->viewport.h) * Camera::kScreenHeight),
                    static_cast<int>(cam->viewport.w * Camera::kScreenWidth),
                    static_cast<int>(cam->viewport.h * Camera::kScreenHeight)};
        if (cam->clearsBackground && ctx.target) {
            // Opaque: filled when something is drawn, but for what that copies over it.
            const Color& b = cam->backgroundColor;
            ctx.FillLater(vp, {Uint8(b.r * 255), Uint8(b.g * 255), Uint8(b.b * 255), 255});
        } else if (cam->clearsBackground) {
            const Color& b = cam->backgroundColor;
            // Opaque: a plain fill, no blending.
            SDL_RenderSetClipRect(sdl_, &vp);
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl_, Uint8(b.r * 255), Uint8(b.g * 255), Uint8(b.b * 255), 255);
            SDL_RenderFillRect(sdl_, &vp);
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
            SDL_RenderSetClipRect(sdl_, nullptr);
        }
        DrawCamera(ctx, cam);
    }
    DrawCamera(ctx, nullptr);
    ctx.Fill();
    SDL_RenderSetClipRect(sdl_, nullptr);
}

Picture Renderer::Capture() {
    Picture pic;
    if (!drewOnce_) DrawFrame();
    // A window's pixels are letterboxed at the window's size: pictures come from the offscreen target.
    if (!EnsureTarget() || !surface_) return pic;
    pic.width = static_cast<int>(Camera::kScreenWidth);
    pic.height = static_cast<int>(Camera::kScreenHeight);
    pic.rgba.resize(static_cast<size_t>(pic.width) * pic.height);
    for (int y = 0; y < pic.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
        uint32_t* out = &pic.rgba[static_cast<size_t>(y) * pic.width];
        for (int x = 0; x < pic.width; ++x) out[x] = (row[x] << 8) | 0xffu;  // ARGB, opaque
    }
    return pic;
}

}  // namespace engine

#include "engine/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"

namespace engine {

namespace {
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> live;
    return live;
}

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Which components an object carries, told by its id, their count and the last one's id:
// components only ever join at the end, with ids never used before, so the three stay the same
// exactly while the object keeps the same components.
struct Carried {
    Id object = 0;
    size_t count = 0;
    Id last = 0;
    static Carried Of(const Object* o) {
        const auto& comps = o->components();
        return {o->id(), comps.size(), comps.empty() ? 0 : comps.back()->id()};
    }
    bool operator==(const Carried&) const = default;
};

// The objects as a walk last met them, in the order it met them. A walk that meets the same
// object in the same place, still carrying the same components, takes what it found there
// before; elsewhere it looks again and remembers that. (An entry past the end of a shorter walk
// is kept: it is taken again only for the very object and components it was made from.)
template <class Node>
class Remembered {
public:
    explicit Remembered(std::vector<Node>& nodes) : nodes_(nodes) {}
    const Node& At(Object* o) {
        const size_t i = next_++;
        const Carried now = Carried::Of(o);
        if (i < nodes_.size() && nodes_[i].carried == now) return nodes_[i];
        if (i == nodes_.size()) nodes_.emplace_back();
        nodes_[i].carried = now;
        nodes_[i].Take(o);
        return nodes_[i];
    }

private:
    std::vector<Node>& nodes_;
    size_t next_ = 0;
};

struct LayoutNode {
    Carried carried;
    RectTransform* rect = nullptr;
    void Take(Object* o) { rect = o->GetComponent<RectTransform>(); }
};

// What a rect's own rectangle and anchor reference are made of, besides its parent's rectangle.
struct RectShape {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    static_assert(sizeof(Vec2) == 8);
    static RectShape Of(const RectTransform* rt) { return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta}; }
    // Bit for bit, four words at a time.
    bool operator==(const RectShape& o) const {
        uint64_t a[4], b[4];
        std::memcpy(a, this, sizeof a);
        std::memcpy(b, &o, sizeof b);
        return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
    }
};

struct LaidOut {
    RectTransform* rect;
    Transform* transform;
    uint64_t stamp;  // the transform's change stamp after it was laid out
    Vec2 ref;        // the anchor reference it was laid out against
    RectShape shape;
};

// What drawing and hit-testing look at on an object.
struct DrawNode {
    Carried carried;
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectTransform* rect = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    void Take(Object* o) {
        canvas = o->GetComponent<Canvas>();
        mask = o->GetComponent<Mask>();
        rect = o->GetComponent<RectTransform>();
        groups = o->GetComponents<CanvasGroup>();
        graphics = o->GetComponents<Graphic>();
    }
};

// One walk serves drawing and hit-testing: groups multiply down, masks clip, override canvases
// are left to their own pass.
template <class Visit>
void Walk(Object* o, bool first, GroupState g, Rect clip, const Canvas* canvas, RenderContext* ctx, Visit& visit,
          Remembered<DrawNode>& seen) {
    if (!o->activeInHierarchy()) return;
    const DrawNode& node = seen.At(o);
    if (!first)
        if (auto* c = node.canvas; c && c->overrideSorting && c->enabled()) return;
    for (auto* cg : node.groups) {
        if (!cg->enabled()) continue;
        if (cg->ignoreParentGroups) g = {cg->alpha, cg->interactable, cg->blocksRaycasts};
        else g = {g.alpha * cg->alpha, g.interactable && cg->interactable, g.blocksRaycasts && cg->blocksRaycasts};
    }
    bool masked = false;
    if (auto* m = node.mask; m && m->enabled())
        if (auto* rt = node.rect) {
            Rect r = canvas->ScreenRectOf(rt);
            clip = Intersect(clip, r);
            if (ctx) ctx->PushClip(r);
            masked = true;
        }
    for (auto* gr : node.graphics)
        if (gr->enabled()) visit(gr, g, clip);
    // `node` may move as the children are remembered: it is not used past here.
    for (Transform* ch : o->transform()->children()) Walk(ch->gameObject(), false, g, clip, canvas, ctx, visit, seen);
    if (masked && ctx) ctx->PopClip();
}
}  // namespace

Rect Canvas::ScreenRectOf(const RectTransform* rt) const {
    Vec3 w[4];
    rt->GetWorldCorners(w);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : w) {
        Vec2 s = WorldToScreen(p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

GroupState GroupsOver(const Object* obj) {
    std::vector<CanvasGroup*> chain;
    for (const Object* o = obj; o; o = o->parent())
        for (auto* cg : o->GetComponents<CanvasGroup>())
            if (cg->enabled()) chain.push_back(cg);
    GroupState g;
    for (CanvasGroup* cg : chain) {  // nearest first
        g.alpha *= cg->alpha;
        g.interactable = g.interactable && cg->interactable;
        g.blocksRaycasts = g.blocksRaycasts && cg->blocksRaycasts;
        if (cg->ignoreParentGroups) break;
    }
    return g;
}

void Canvas::Awake() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    if (isRootCanvas()) rt->sizeDelta = {Camera::kScreenWidth, Camera::kScreenHeight};
}

void Canvas::OnEnable() {
    LiveCanvases().push_back(this);
    if (isRootCanvas()) Place();
}

void Canvas::SetWorldCamera(Camera* cam) {
    camera_ = cam;
    if (isActiveAndEnabled() && isRootCanvas()) Place();
}
void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

bool Canvas::isRootCanvas() const {
    Object* p = gameObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (auto* pc = p->GetComponent<Canvas>()) c = pc;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::sortingCanvas() const {
    for (const Object* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && (c->overrideSorting || c->isRootCanvas())) return c;
    return this;
}

const Camera* Canvas::drawingCamera() const {
    Camera* cam = rootCanvas()->camera_.get();
    if (!cam || !cam->isActiveAndEnabled()) return nullptr;
    return cam;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    const Camera* cam = drawingCamera();
    return cam ? Vec2(cam->WorldToScreenPoint(world)) : Vec2(world);
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    const Camera* cam = drawingCamera();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3(screen);
}

void Canvas::Place() {
    Transform* t = transform();
    Vec3 at{Camera::kScreenWidth / 2, Camera::kScreenHeight / 2, 0}, scale{1, 1, 1};
    if (const Camera* cam = drawingCamera()) {
        Vec3 p = const_cast<Camera*>(cam)->transform()->position();
        float upp = cam->unitsPerPixel();
        at = {p.x, p.y, p.z + planeDistance};
        scale = {upp, upp, 1};
    }
    // A canvas at the top of the hierarchy that is already in place is left untouched, so that
    // nothing under it looks moved.
    const float rotation = t->localRotation(), unturned = 0.0f;
    const bool placed = !t->parent() && SameBits(t->localPosition(), at) && SameBits(t->localScale(), scale) &&
                        std::memcmp(&rotation, &unturned, sizeof rotation) == 0;
    if (!placed) {
        t->SetPosition(at);
        t->SetLocalScale(scale);
        t->SetRotation(0);
    }
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {Camera::kScreenWidth, Camera::kScreenHeight};
    }
    LayoutTree();
}

struct Canvas::TreeCache {
    std::vector<LayoutNode> layout;
    std::vector<DrawNode> draw;
    // What the last walk laid out, in walk order: each rect with what it was laid out against.
    // While no rect is made or freed, no transform the walk met changes parent or place among
    // its siblings, the rect over the canvas stays and no rect's shape changes, a new walk would
    // lay each rect out against the same reference: only the rects whose transform changed since
    // need it.
    std::vector<LaidOut> laid;
    bool walked = false;
    uint64_t rects = 0, tree = 0;
    bool hasAbove = false;
    Rect above;
    bool Kept(const Rect* parentRect) const {
        if (!walked || rects != RectTransform::MadeOrFreed() || tree != Transform::LaidOutTreeChanges()) return false;
        if (hasAbove != (parentRect != nullptr) || (parentRect && std::memcmp(&above, parentRect, sizeof above) != 0))
            return false;
        for (const LaidOut& l : laid)
            if (!(l.shape == RectShape::Of(l.rect))) return false;
        return true;
    }
};

Canvas::Canvas() : tree_(std::make_unique<TreeCache>()) {}
Canvas::~Canvas() = default;

void Canvas::LayoutTree() {
    Rect above;
    const Rect* parentRect = nullptr;
    if (Object* p = gameObject()->parent())
        if (auto* prt = p->GetComponent<RectTransform>()) {
            above = prt->rect();
            parentRect = &above;
        }
    TreeCache& tc = *tree_;
    if (tc.Kept(parentRect)) {
        for (LaidOut& l : tc.laid)
            if (l.transform->changeStamp() != l.stamp) {
                l.rect->LayoutAt(l.ref);
                l.stamp = l.transform->changeStamp();
            }
        return;
    }
    tc.laid.clear();
    Remembered<LayoutNode> seen(tc.layout);
    // Down the tree, each child laid out in its parent's rectangle.
    auto layout = [&seen, &tc](auto& self, Object* o, const Rect* in) -> void {
        Transform* t = o->transform();
        t->laidOut_ = true;
        RectTransform* rt = seen.At(o).rect;
        Rect own;
        if (rt) {
            const Vec2 ref = in ? rt->ReferenceIn(*in) : Vec2{0, 0};
            rt->LayoutAt(ref);
            own = rt->RectFor(in ? Vec2{in->w, in->h} : Vec2{0, 0});
            tc.laid.push_back({rt, t, t->changeStamp(), ref, RectShape::Of(rt)});
        }
        for (Transform* ch : t->children()) self(self, ch->gameObject(), rt ? &own : nullptr);
    };
    layout(layout, gameObject(), parentRect);
    tc.walked = true;
    tc.rects = RectTransform::MadeOrFreed();
    tc.tree = Transform::LaidOutTreeChanges();
    tc.hasAbove = parentRect != nullptr;
    if (parentRect) tc.above = above;
}

void Canvas::LayoutAll() {
    for (Canvas* c : LiveCanvases())
        if (c->isRootCanvas()) c->Place();
}

std::vector<Canvas*> Canvas::DrawnBy(const Camera* camera) {
    std::vector<Canvas*> out;
    for (Canvas* c : LiveCanvases()) {
        if (c->sortingCanvas() != c || c->drawingCamera() != camera) continue;
        if (camera && !camera->Sees(c->gameObject()->layer())) continue;
        out.push_back(c);
    }
    return out;
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> out;
    auto sortKey = [](std::vector<Canvas*>& v) {
        std::sort(v.begin(), v.end(), [](Canvas* a, Canvas* b) {
            int la = SortingLayers::Rank(a->sortingLayerName), lb = SortingLayers::Rank(b->sortingLayerName);
            if (la != lb) return la < lb;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->id() < b->id();
        });
    };
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->gameObject()->activeInHierarchy()) continue;
        auto v = DrawnBy(cam);
        sortKey(v);
        out.insert(out.end(), v.begin(), v.end());
    }
    auto v = DrawnBy(nullptr);
    sortKey(v);
    out.insert(out.end(), v.begin(), v.end());
    return out;
}

void Canvas::Draw(RenderContext& ctx) {
    Object* parent = gameObject()->parent();
    GroupState g = parent ? GroupsOver(parent) : GroupState{};
    auto visit = [&](Graphic* gr, const GroupState& gs, const Rect&) {
        if (gs.alpha > 0.002f) gr->DrawGraphic(ctx, gs.alpha);
    };
    Remembered<DrawNode> seen(tree_->draw);
    Walk(gameObject(), true, g, Rect{0, 0, Camera::kScreenWidth, Camera::kScreenHeight}, this, &ctx, visit, seen);
}

void Canvas::CollectHits(std::vector<Hit>& out) {
    Object* parent = gameObject()->parent();
    GroupState g = parent ? GroupsOver(parent) : GroupState{};
    auto visit = [&](Graphic* gr, const GroupState& gs, const Rect& clip) {
        if (gr->raycastTarget) out.push_back({gr, gs.blocksRaycasts, clip});
    };
    Remembered<DrawNode> seen(tree_->draw);
    Walk(gameObject(), true, g, Rect{0, 0, Camera::kScreenWidth, Camera::kScreenHeight}, this,
         static_cast<RenderContext*>(nullptr), visit, seen);
}

}  // namespace engine

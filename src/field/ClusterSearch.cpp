/*
 * Finds connected groups in a snapshot of bubble positions taken at construction. The constructor
 * sorts the items into unit squares, Neighbours reads the squares around one item, and Join and
 * Chain call each other to walk outwards. The walks share reached_, so callers must mark the
 * bubbles they already hold before asking for a ring or chain.
 */
#include "field/ClusterSearch.h"

#include <algorithm>
#include <utility>

#include "engine/collider.h"
#include "engine/scene.h"
#include "field/GameLayers.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

ClusterSearch ClusterSearch::OfTag(const std::string& tag) {
    const std::vector<Object*> tagged = engine::FindGameObjectsWithTag(tag);
    std::vector<Item> items;
    items.reserve(tagged.size());
    for (Object* o : tagged) {
        if (o->layer() != GameLayers::Ball || o->destroying()) continue;
        // A popped bubble has its colliders off: no query finds it any more.
        auto* c = o->GetComponent<engine::CircleCollider2D>();
        if (!c || !c->enabled()) continue;
        items.push_back({o, o->transform()->position()});
    }
    return ClusterSearch(std::move(items));
}

ClusterSearch::ClusterSearch(std::vector<Item> items) : items_(std::move(items)) {
    reached_.assign(items_.size(), 0);
    if (items_.empty()) return;
    // Unit squares over the bubbles' extent, each listing its bubbles in the order they were made.
    minX_ = items_[0].pos.x, minY_ = items_[0].pos.y;
    for (const Item& it : items_) {
        minX_ = std::min(minX_, it.pos.x);
        minY_ = std::min(minY_, it.pos.y);
    }
    at_.resize(items_.size());
    for (size_t k = 0; k < items_.size(); ++k) {
        // Subtracting the minimum keeps both offsets non-negative, so the cast rounds down: with
        // minX_ at -2.0, an x of -0.5 gives 1.5 and column 1.
        at_[k] = {static_cast<int>(items_[k].pos.x - minX_), static_cast<int>(items_[k].pos.y - minY_)};
        w_ = std::max(w_, at_[k].first + 1);
        h_ = std::max(h_, at_[k].second + 1);
    }
    // Counts go in one slot late so that the running sum turns them into start offsets: squares
    // holding 2, 0 and 1 bubbles give 0, 2, 2, 3, and square s owns the slots from start_[s] up
    // to, not including, start_[s + 1].
    start_.assign(static_cast<size_t>(w_ * h_ + 1), 0);
    square_.resize(items_.size());
    for (auto [x, y] : at_) ++start_[static_cast<size_t>(y * w_ + x + 1)];
    for (size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (size_t k = 0; k < items_.size(); ++k)
        square_[static_cast<size_t>(fill[static_cast<size_t>(at_[k].second * w_ + at_[k].first)]++)] = static_cast<int>(k);
}

std::vector<int> ClusterSearch::Neighbours(int k) const {
    // Only a chain asks, and only of the bubbles it reaches: worked out then, in the order the
    // bubbles were made.
    std::vector<int> out;
    const auto [ax, ay] = at_[static_cast<size_t>(k)];
    // Centres at most 1.0 apart differ by at most one square on each axis, so the nine squares
    // around k suffice; the clamps keep the walk inside the table.
    for (int y = std::max(0, ay - 1); y <= std::min(h_ - 1, ay + 1); ++y)
        for (int x = std::max(0, ax - 1); x <= std::min(w_ - 1, ax + 1); ++x)
            for (int i = start_[static_cast<size_t>(y * w_ + x)]; i < start_[static_cast<size_t>(y * w_ + x + 1)]; ++i) {
                int j = square_[static_cast<size_t>(i)];
                Vec2 d = Vec2(items_[static_cast<size_t>(j)].pos) - Vec2(items_[static_cast<size_t>(k)].pos);
                if (d.SqrLength() <= 1.0f) out.push_back(j);
            }
    // Squares are visited row by row, so sorting the indices restores the order of the items.
    std::sort(out.begin(), out.end());
    return out;
}

void ClusterSearch::Mark(const Object* o) {
    if (int k = IndexOf(o); k >= 0) reached_[static_cast<size_t>(k)] = 1;
}

void ClusterSearch::Ring(Vec3 at, std::vector<engine::Ref<Object>>& out) {
    for (size_t k = 0; k < items_.size(); ++k) {
        float d = Vec3::Distance(items_[k].pos, at);
        // The strict lower bound leaves out a bubble exactly at `at`; reached_ is read anew each
        // turn, as an earlier chain may have taken this bubble.
        if (reached_[k] || !(d > 0 && d <= 0.9f)) continue;
        Join(static_cast<int>(k), out);
    }
}

void ClusterSearch::ChainFrom(const Object* o, std::vector<engine::Ref<Object>>& out) {
    // A bubble counts as its own neighbour, so unless `o` was marked first it is appended too.
    if (int k = IndexOf(o); k >= 0) Chain(k, out);
}

void ClusterSearch::Join(int k, std::vector<engine::Ref<Object>>& out) {
    // Marked before the chain runs, or touching bubbles would join each other without end.
    reached_[static_cast<size_t>(k)] = 1;
    out.emplace_back(items_[static_cast<size_t>(k)].obj);
    Chain(k, out);
}

void ClusterSearch::Chain(int k, std::vector<engine::Ref<Object>>& out) {
    for (int j : Neighbours(k))
        if (!reached_[static_cast<size_t>(j)]) Join(j, out);
}

int ClusterSearch::IndexOf(const Object* o) const {
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k].obj == o) return static_cast<int>(k);
    return -1;
}

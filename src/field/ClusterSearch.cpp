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
    std::vector<Item> items;
    for (Object* o : engine::FindGameObjectsWithTag(tag)) {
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
    if (items_.empty()) {
        first_.push_back(0);
        return;
    }
    // Unit squares over the bubbles' extent, each listing its bubbles in the order they were made.
    float minX = items_[0].pos.x, minY = items_[0].pos.y;
    for (const Item& it : items_) {
        minX = std::min(minX, it.pos.x);
        minY = std::min(minY, it.pos.y);
    }
    int w = 1, h = 1;
    std::vector<std::pair<int, int>> at(items_.size());
    for (size_t k = 0; k < items_.size(); ++k) {
        at[k] = {static_cast<int>(items_[k].pos.x - minX), static_cast<int>(items_[k].pos.y - minY)};
        w = std::max(w, at[k].first + 1);
        h = std::max(h, at[k].second + 1);
    }
    std::vector<int> start(static_cast<size_t>(w * h + 1), 0), square(items_.size());
    for (auto [x, y] : at) ++start[static_cast<size_t>(y * w + x + 1)];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (size_t k = 0; k < items_.size(); ++k)
        square[static_cast<size_t>(fill[static_cast<size_t>(at[k].second * w + at[k].first)]++)] = static_cast<int>(k);
    // Neighbours of each bubble, in the order the bubbles were made.
    first_.reserve(items_.size() + 1);
    for (size_t k = 0; k < items_.size(); ++k) {
        first_.push_back(static_cast<int>(adjacent_.size()));
        for (int y = std::max(0, at[k].second - 1); y <= std::min(h - 1, at[k].second + 1); ++y)
            for (int x = std::max(0, at[k].first - 1); x <= std::min(w - 1, at[k].first + 1); ++x)
                for (int i = start[static_cast<size_t>(y * w + x)]; i < start[static_cast<size_t>(y * w + x + 1)]; ++i) {
                    int j = square[static_cast<size_t>(i)];
                    Vec2 d = Vec2(items_[static_cast<size_t>(j)].pos) - Vec2(items_[k].pos);
                    if (d.SqrLength() <= 1.0f) adjacent_.push_back(j);
                }
        std::sort(adjacent_.begin() + first_.back(), adjacent_.end());
    }
    first_.push_back(static_cast<int>(adjacent_.size()));
}

void ClusterSearch::Mark(const Object* o) {
    if (int k = IndexOf(o); k >= 0) reached_[static_cast<size_t>(k)] = 1;
}

void ClusterSearch::Ring(Vec3 at, std::vector<engine::Ref<Object>>& out) {
    for (size_t k = 0; k < items_.size(); ++k) {
        float d = Vec3::Distance(items_[k].pos, at);
        if (reached_[k] || !(d > 0 && d <= 0.9f)) continue;
        Join(static_cast<int>(k), out);
    }
}

void ClusterSearch::ChainFrom(const Object* o, std::vector<engine::Ref<Object>>& out) {
    if (int k = IndexOf(o); k >= 0) Chain(k, out);
}

void ClusterSearch::Join(int k, std::vector<engine::Ref<Object>>& out) {
    reached_[static_cast<size_t>(k)] = 1;
    out.emplace_back(items_[static_cast<size_t>(k)].obj);
    Chain(k, out);
}

void ClusterSearch::Chain(int k, std::vector<engine::Ref<Object>>& out) {
    for (int a = first_[static_cast<size_t>(k)]; a < first_[static_cast<size_t>(k) + 1]; ++a) {
        int j = adjacent_[static_cast<size_t>(a)];
        if (!reached_[static_cast<size_t>(j)]) Join(j, out);
    }
}

int ClusterSearch::IndexOf(const Object* o) const {
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k].obj == o) return static_cast<int>(k);
    return -1;
}

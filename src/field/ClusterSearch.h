// The chain search of a colour match. Among the field's bubbles of one tag, two touch when their
// centres lie within 1.0 (the cells next to a cell lie 0.67 away, the next ring more than 1.1). A
// match starts with the ring around the settled bubble: each bubble more than 0 and at most 0.9
// away joins, followed at once by its chain (depth first, neighbours in the order the bubbles
// were made), before the next bubble of the ring. Marked bubbles never join.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

class ClusterSearch {
public:
    struct Item {
        engine::Object* obj;
        engine::Vec3 pos;
    };
    /// Searches among `items`, in the order the bubbles were made.
    explicit ClusterSearch(std::vector<Item> items);
    /// The field's bubbles of `tag`: on the "Ball" layer, alive, with their circle collider on (a
    /// popped bubble has its colliders off).
    static ClusterSearch OfTag(const std::string& tag);

    /// Marks `o` as in the cluster already.
    void Mark(const engine::Object* o);
    /// The first ring around a settled bubble at `at`, each with its chain, appended to `out`.
    void Ring(engine::Vec3 at, std::vector<engine::Ref<engine::Object>>& out);
    /// The chain of bubble `o`, appended to `out`.
    void ChainFrom(const engine::Object* o, std::vector<engine::Ref<engine::Object>>& out);

private:
    void Join(int k, std::vector<engine::Ref<engine::Object>>& out);
    void Chain(int k, std::vector<engine::Ref<engine::Object>>& out);
    int IndexOf(const engine::Object* o) const;
    /// The bubbles that touch bubble k (itself too), in the order they were made.
    std::vector<int> Neighbours(int k) const;

    std::vector<Item> items_;
    std::vector<char> reached_;
    // Each bubble's unit square over the bubbles' extent, and the bubbles of each square.
    float minX_ = 0, minY_ = 0;
    int w_ = 1, h_ = 1;
    std::vector<std::pair<int, int>> at_;
    std::vector<int> start_, square_;
};

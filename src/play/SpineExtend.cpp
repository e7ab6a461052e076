/*
 * Lists a skeleton's animation names, with null giving an empty list.
 */
#include "play/SpineExtend.h"

#include "engine/skeleton.h"

std::vector<std::string> SpineExtend::GetSpineStatueList(const engine::SkeletonBase* obj) {
    return obj ? obj->AnimationNames() : std::vector<std::string>{};
}

// The animated overlay of a special bubble, added to the bubble the first time it takes a special
// kind: a misty bubble gets its (hidden) mist, a bomb its fuse, a lightning bubble its glow and
// its (hidden) strike. Stones and soap have none. The rules that play the overlays are in
// AddElement; they find the overlays by their names ("bomb(Clone)" ...).
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "field/AddElement.h"

namespace engine {
class SkeletonAnimation;
}

class CreatSpine : public engine::Component {
public:
    static constexpr const char* kPath = "GamePrefab/Addlement/";

    AddElement::ElementType mElementType = AddElement::ElementType::none;
    engine::Ref<engine::Object> mParent;
    /// The animations of the last overlay made.
    std::vector<std::string> mlist;

    /// The overlays of the kind that `elemenType` (a bubble tag) names, under `parent`.
    void Creat(const std::string& elemenType, engine::Object* parent);
    /// The tutorial cards' form: the overlays drawn on the interface.
    void Creat(const std::string& elemenType, engine::Object* parent, bool isShowUI);
    /// One overlay from the template at `CreatPath`, hidden unless `IsShow`.
    void CreatEffect(const std::string& CreatPath, bool IsShow);
    /// The same, giving the overlay's skeleton.
    engine::SkeletonAnimation* GetCreatEffect(const std::string& CreatPath, bool IsShow);

private:
    void Keep(const std::string& elemenType, engine::Object* parent);
    /// The overlays of the kind, from the bomb and lightning templates given.
    void Make(const std::string& elemenType, engine::Object* parent, const char* bomb, const char* lightning);
};

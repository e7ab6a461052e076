/*
 * Turns a bubble's tag into an element type and hangs the matching overlay templates under the
 * bubble. Both Creat forms go through Make and differ only in the bomb and lightning template
 * names. Make first has Keep store the type and parent, because the switch and GetCreatEffect read
 * them from the fields.
 */
#include "field/CreatSpine.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "play/SpineExtend.h"

using engine::Object;

namespace {

const std::string kDir = CreatSpine::kPath;

}  // namespace

void CreatSpine::Keep(const std::string& elemenType, Object* parent) {
    // Matched by substring, so "redmisty" and "bluemisty" both become misty and share one
    // template; the other kinds need the exact tag.
    if (elemenType.find("misty") != std::string::npos) mElementType = AddElement::ElementType::misty;
    else if (elemenType == "stone") mElementType = AddElement::ElementType::stone;
    else if (elemenType == "lightning") mElementType = AddElement::ElementType::lightning;
    else if (elemenType == "bomb") mElementType = AddElement::ElementType::bomb;
    else if (elemenType == "soap") mElementType = AddElement::ElementType::soap;
    else mElementType = AddElement::ElementType::none;
    mParent = parent;
}

void CreatSpine::Creat(const std::string& elemenType, Object* parent) { Make(elemenType, parent, "bomb", "lightning"); }

// The unnamed flag only selects this overload; its value has no effect.
void CreatSpine::Creat(const std::string& elemenType, Object* parent, bool) {
    // The card only needs the bubble seen animated: the hidden strike, then the shown glow.
    Make(elemenType, parent, "Bomb_UI", "LightningUI");
}

void CreatSpine::Make(const std::string& elemenType, Object* parent, const char* bomb, const char* lightning) {
    Keep(elemenType, parent);
    switch (mElementType) {
        case AddElement::ElementType::misty: CreatEffect(kDir + "misty", false); break;
        case AddElement::ElementType::bomb: CreatEffect(kDir + bomb, true); break;
        case AddElement::ElementType::lightning:
            // With "lightning" this makes "lightning2" hidden and then "lightning" shown; as each
            // overlay replaces mlist, the shown one's animations are what remains there.
            CreatEffect(kDir + lightning + "2", false);
            CreatEffect(kDir + lightning, true);
            break;
        default: break;
    }
}

void CreatSpine::CreatEffect(const std::string& CreatPath, bool IsShow) { GetCreatEffect(CreatPath, IsShow); }

engine::SkeletonAnimation* CreatSpine::GetCreatEffect(const std::string& CreatPath, bool IsShow) {
    if (CreatPath.empty() || !mParent) return nullptr;
    Object* overlay = engine::Instantiate(CreatPath, mParent->transform());
    if (!overlay) return nullptr;
    auto* skeleton = overlay->GetComponent<engine::SkeletonAnimation>();
    // The skeleton may sit on a child instead of the overlay's root; the first one found is then
    // used.
    if (!skeleton) {
        auto inner = overlay->GetComponentsInChildren<engine::SkeletonAnimation>(true);
        if (!inner.empty()) skeleton = inner.front();
    }
    mlist = SpineExtend::GetSpineStatueList(skeleton);
    overlay->SetActive(IsShow);
    return skeleton;
}

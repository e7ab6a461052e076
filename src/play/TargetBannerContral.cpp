/*
 * Makes a banner from one of three templates under this object, places it, prepares its children
 * and schedules its removal.
 */
#include "play/TargetBannerContral.h"

#include "engine/object.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transform.h"

engine::Object* TargetBannerContral::ShowBanner(int bannernumber) {
    const std::string& path = bannernumber < 2 ? Banner1 : bannernumber == 2 ? Banner2 : Banner3;
    if (path.empty()) return nullptr;
    engine::Object* banner = engine::Instantiate(path, transform());
    if (!banner) return nullptr;
    banner->transform()->SetLocalPosition(BannerShowPostion);
    banner->transform()->SetLocalScale(BannerShowScale);
    for (engine::Transform* child : banner->transform()->children()) {
        // A child with both a sprite and particles is only raised; its particles are not started
        // here.
        if (auto* look = child->gameObject()->GetComponent<engine::SpriteRenderer>()) look->sortingOrder += 6;
        else if (auto* particles = child->gameObject()->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    // The removal is delayed, so the returned pointer should not be kept beyond 3.5 s.
    engine::Destroy(banner, 3.5f);
    return banner;
}

/*
 * Finds sprites by index, collect type or name. Reward and collect-type pictures are loaded from
 * path lists on first request and kept in maps; a failed load is not kept, so the next request
 * tries again. Face pictures are taken ready-made from ballChi. A lookup that finds nothing
 * returns null, so callers have to test the result.
 */
#include "progress/TextureManager.h"

#include "engine/log.h"

namespace {

/// The sprite of picture `i` of `list`, made once into `cache`; none (logged) past the list.
std::shared_ptr<engine::Sprite> Cached(std::map<int, std::shared_ptr<engine::Sprite>>& cache,
                                       const std::vector<std::string>& list, int i, const char* what) {
    if (auto it = cache.find(i); it != cache.end()) return it->second;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)].empty()) {
        engine::Log::Error(std::string("no ") + what + " picture " + std::to_string(i));
        return nullptr;
    }
    auto sprite = engine::Sprite::Load(list[static_cast<size_t>(i)]);
    if (sprite) cache[i] = sprite;
    return sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> TextureManager::GetSprite(BubbleRewardType rewardType) {
    // Type value 1 takes PanelTexture[0]. Value 0 becomes -1, which Cached logs and answers with
    // null. The int overload shares this cache but uses its index unshifted.
    return Cached(Dic_Texture2D, PanelTexture, static_cast<int>(rewardType) - 1, "reward");
}

std::shared_ptr<engine::Sprite> TextureManager::GetSprite(int n) {
    // Asked before Cached runs, because Cached adds the entry; afterwards a first load could not
    // be told from a repeat, and the name is logged only for a first load.
    bool known = Dic_Texture2D.count(n) > 0;
    auto sprite = Cached(Dic_Texture2D, PanelTexture, n, "reward");
    if (sprite && !known) engine::Log::Info(sprite->name());
    return sprite;
}

std::shared_ptr<engine::Sprite> TextureManager::GetStartSprite(bool Light) {
    // The star pictures are the same two each time: the loaded sprite is shared, never copied.
    size_t i = Light ? 1 : 0;
    if (i >= StarSource.size()) {
        engine::Log::Error("no star picture " + std::to_string(i));
        return nullptr;
    }
    return engine::Sprite::Load(StarSource[i]);
}

std::shared_ptr<engine::Sprite> TextureManager::GetSpriteByType(GameCollectType t) {
    if (auto it = Dic_gametypeSprit.find(t); it != Dic_gametypeSprit.end()) return it->second;
    size_t i = static_cast<size_t>(t);
    if (i >= GameTypeTexture.size() || GameTypeTexture[i].empty()) {
        engine::Log::Error("该类型为空");
        return nullptr;
    }
    auto sprite = engine::Sprite::Load(GameTypeTexture[i]);
    if (sprite) Dic_gametypeSprit[t] = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> TextureManager::GetBubele_ballchiSprite(GameCollectType t) {
    int i;
    switch (t) {
        case GameCollectType::blue: i = 0; break;
        case GameCollectType::green: i = 1; break;
        case GameCollectType::red: i = 2; break;
        case GameCollectType::violet: i = 3; break;
        case GameCollectType::yellow: i = 4; break;
        case GameCollectType::stone: i = 5; break;
        default: return nullptr;
    }
    if (i >= static_cast<int>(ballChi.size())) {
        engine::Log::Error("no face picture " + std::to_string(i));
        return nullptr;
    }
    return ballChi[static_cast<size_t>(i)];
}

std::shared_ptr<engine::Sprite> TextureManager::GetBubele_ballchiSprite(const std::string& name) {
    // The name index is built once, on the first lookup, so sprites put into ballChi later are not
    // found by name. If two share a name, try_emplace keeps the first.
    if (!IsLoadkBallChi) {
        for (const auto& s : ballChi)
            if (s) Dic_Sprite.try_emplace(s->name(), s);
        IsLoadkBallChi = true;
    }
    auto it = Dic_Sprite.find(name);
    return it == Dic_Sprite.end() ? nullptr : it->second;
}

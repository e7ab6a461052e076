#include "progress/TextureManager.h"

std::shared_ptr<engine::Sprite> TextureManager::GetBubele_ballchiSprite(const std::string& name) {
    if (!IsLoadkBallChi) {
        for (const auto& s : ballChi)
            if (s) Dic_Sprite.try_emplace(s->name(), s);
        IsLoadkBallChi = true;
    }
    auto it = Dic_Sprite.find(name);
    return it == Dic_Sprite.end() ? nullptr : it->second;
}

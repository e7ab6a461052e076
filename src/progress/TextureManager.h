// The pictures set on the UI canvas "UIManage" that screens ask for by kind: reward pictures (by
// reward kind), the lit and unlit star, the collect-target icons and the bubbles' face pictures.
// A texture here is a picture's resource path; its sprite is made on the first request and kept.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"
#include "shared/Enums.h"

class TextureManager : public engine::Component {
public:
    using GameCollectType = GameTypeManage::GameCollectType;

    /// Reward pictures: picture i belongs to reward kind i + 1.
    std::vector<std::string> PanelTexture;
    /// The unlit (0) and the lit (1) star.
    std::vector<std::string> StarSource;
    /// Collect-target icons, indexed by GameCollectType.
    std::vector<std::string> GameTypeTexture;
    /// The face pictures ("ball_blue2", ...): blue, green, red, violet, yellow, stone first.
    std::vector<std::shared_ptr<engine::Sprite>> ballChi;

    /// The picture of reward kind `rewardType` (picture rewardType - 1), or none.
    std::shared_ptr<engine::Sprite> GetSprite(BubbleRewardType rewardType);
    /// Reward picture `n`, or none when there is no such picture.
    std::shared_ptr<engine::Sprite> GetSprite(int n);
    /// The lit or the unlit star.
    std::shared_ptr<engine::Sprite> GetStartSprite(bool Light);
    std::shared_ptr<engine::Sprite> GetSpriteByType(GameCollectType gameCollectType);
    /// The face picture of a colour (blue .. yellow, stone); none for the other kinds.
    std::shared_ptr<engine::Sprite> GetBubele_ballchiSprite(GameCollectType gameCollectType);
    /// The face picture of that name (of two with one name the first), or none.
    std::shared_ptr<engine::Sprite> GetBubele_ballchiSprite(const std::string& name);

private:
    std::map<int, std::shared_ptr<engine::Sprite>> Dic_Texture2D;
    std::map<std::string, std::shared_ptr<engine::Sprite>> Dic_Sprite;
    std::map<GameCollectType, std::shared_ptr<engine::Sprite>> Dic_gametypeSprit;
    bool IsLoadkBallChi = false;
};

// The lives panel: with lives missing it refills them for gems (8 a life) or, once a day, for a
// rewarded video; with full lives it offers to play the highest level reached.
#pragma once

#include "engine/math.h"
#include "progress/BasePanel.h"

class LivePanel : public BasePanel {
public:
    int perLifeCoins = 8;
    engine::Vec3 coinNorPos{1.55f, -172, 0};          // the buy block under the free block
    engine::Vec3 coinPoswithoutFree{1.55f, -95, 0};   // the buy block alone

    void Start() override;
    void OnEnter() override;
    void OnPause() override;
    void OnExit() override;

    /// Shows the free and buy blocks or the play button for the lives now.
    void checkLives();
    /// The rewarded video paid: lives to the cap, one free refill fewer today.
    void FreeRefill();
    /// Lives to the cap for perLifeCoins gems a missing life.
    void BuyLives();

private:
    void Toast(int added);
};

// The component of every bubble, and its record: the cell it sits in, its target and flight state,
// its boost state and its bookkeeping for the landing, the match and the fall. A grid bubble sits
// in a cell with the component switched off; a launcher bubble is switched on. The shot, the
// flight and the boosts come with the shot.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class mainscript;

class ball : public engine::Component {
public:
    bool isTarget = false;
    engine::Vec2 speed{250, 250};
    engine::Vec3 target;
    engine::Vec2 worldPos;
    engine::Vec3 forceVect;
    bool setTarget = false;  // in flight, from the shot until it stops
    float startTime = 0;
    float duration = 1;
    engine::Ref<engine::Object> mesh;  // the cell it sits in
    bool findMesh = false;
    engine::Vec3 dropTarget;
    float row = 0;
    std::string str;
    bool newBall = false;  // arrived in the launcher slot, not yet handed over
    float mTouchOffsetX = 0, mTouchOffsetY = 0;
    float xOffset = 0, yOffset = 0;
    engine::Vec3 targetPosition;
    bool stopedBall = false;
    bool destroyed = false;
    bool NotSorting = false;
    std::vector<engine::Ref<engine::Object>> fireballArray;
    std::vector<engine::Ref<engine::Object>> nearBalls;
    engine::Ref<engine::Object> Meshes;
    int countNEarBalls = 0;
    float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0, gameOverBorder = 0;
    bool gameOver = false, isPaused = false;
    engine::Vec3 meshPos{-1000, -1000, -10};  // no cell chosen yet
    bool dropedDown = false;
    bool rayTarget = false;
    bool falling = false;
    int HitBug = 0;
    bool fireBall = false;
    static inline int fireworks = 0;
    bool touchedTop = false;
    bool touchedSide = false;
    int mFireBallLimit = 50;
    bool launched = false;
    bool animStarted = false;
    mainscript* mMainScript = nullptr;
    bool IsUse = false;
    float TargetDistance = 0;
    bool IsStartMove = false;
    std::string LastTag;
    bool ThisBallIsEffect = false;
    bool HadFall = false;
    float CheckNearestBall_distTemp = 0;
    float distance1 = 0.9f;
    float distance2 = 0;
    bool EampBool = false;
    int ConnectnearBALLSlayerMask = 0;
    bool IsActivePlayHitAni = true;
    float lookRadius = 0.3f;
    bool EampCollider2d = false;
    bool IsHitTopBorder = false;
    bool IsHaveAutoGetTargetPos = false;
    float EampOffect = 0.5f;

    bool Destroyed() const { return destroyed; }
    void Destroyed(bool value) { destroyed = value; }
    int fireBallLimit() const { return mFireBallLimit; }
    void fireBallLimit(int value) { mFireBallLimit = value; }
    int HitBug1() const { return HitBug; }
    /// Three bee hits are the most a bubble counts.
    void HitBug1(int value) {
        if (value < 3) HitBug = value;
    }
    bool GetIsHitTopBorder() const { return IsHitTopBorder; }
};

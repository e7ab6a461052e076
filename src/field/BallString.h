// Tag texts that several bubble rules compare against.
#pragma once

#include <string>

class BallString {
public:
    /// The field bubbles' physics layer name, and the tag of a bubble that has left the field.
    static inline const std::string BallTagString = "Ball";
    /// The centre bubble's tag; area destructions and the fire ball leave it alone.
    static inline const std::string BallTagString_centerball = "centerball";
};

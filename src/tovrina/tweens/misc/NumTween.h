#pragma once
#include <functional>

#include "tovrina/tweens/TovTween.h"

namespace tovrina::tweens::misc {

// Tweens one number and hands each new value to a function.
class NumTween : public TovTween {
public:
    double value = 0;
    std::function<void(double)> _tweenFunction;
    double _start = 0;
    double _range = 0;

    explicit NumTween(TweenOptions* options) : TovTween(options) {}

    NumTween* tween(double fromValue, double toValue, double duration, std::function<void(double)> tweenFunction);
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace tovrina::tweens::misc

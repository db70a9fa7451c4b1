/*
 * Computes each value from the start and the range, not from the last value: 10 to 20 at scale
 * 0.25 gives 12.5.
 */
#include "tovrina/tweens/misc/NumTween.h"

namespace tovrina::tweens::misc {

NumTween* NumTween::tween(double fromValue, double toValue, double newDuration,
                          std::function<void(double)> tweenFunction) {
    _tweenFunction = std::move(tweenFunction);
    value = _start = fromValue;
    _range = toValue - fromValue;
    duration = newDuration;
    start();
    return this;
}

void NumTween::update(double elapsed) {
    TovTween::update(elapsed);
    value = _start + _range * scale;
    if (_tweenFunction) {
        // The call may destroy this tween, which clears _tweenFunction; the copy keeps the running
        // function alive.
        auto fn = _tweenFunction;
        fn(value);
    }
}

void NumTween::destroy() {
    TovTween::destroy();
    _tweenFunction = nullptr;
}

}  // namespace tovrina::tweens::misc

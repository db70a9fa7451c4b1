#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace tovrina::tweens {

class TovTween;

// The options of every tween factory; a missing key means none, a missing type ONESHOT.
struct TweenOptions {
    using Callback = std::function<void(TovTween*)>;
    using EaseFunction = std::function<double(double)>;

    std::optional<int32_t> type;
    Callback onStart;
    Callback onUpdate;
    Callback onComplete;
    EaseFunction ease;
    std::optional<double> startDelay;
    std::optional<double> loopDelay;
};

}  // namespace tovrina::tweens

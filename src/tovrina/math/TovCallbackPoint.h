#pragma once

#include <functional>

#include "tovrina/math/TovPoint.h"

namespace tovrina::math {

// A point that calls its owner back after every change of x, of y, and after every set. Never
// pooled: put() does nothing.
class TovCallbackPoint : public TovPoint {
public:
    using Callback = std::function<void(TovPoint&)>;

    Callback _setXCallback;
    Callback _setYCallback;
    Callback _setXYCallback;

    // With an X callback given, a missing Y or X-and-Y callback takes the X callback.
    explicit TovCallbackPoint(Callback setXCallback, Callback setYCallback = nullptr, Callback setXYCallback = nullptr);

    void put() override;
    TovCallbackPoint& set(double X = 0, double Y = 0) override;
    void destroy() override;
    double set_x(double value) override;
    double set_y(double value) override;
};

}  // namespace tovrina::math

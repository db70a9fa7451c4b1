/*
 * Stores each new coordinate and only then hands the point itself to the matching callback, which
 * therefore reads the new value; destroy empties the callbacks, so later writes go unreported.
 */
#include "tovrina/math/TovCallbackPoint.h"

#include <utility>

namespace tovrina::math {

TovCallbackPoint::TovCallbackPoint(Callback setXCallback, Callback setYCallback, Callback setXYCallback)
    : TovPoint(0, 0) {
    _setXCallback = std::move(setXCallback);
    _setYCallback = std::move(setYCallback);
    _setXYCallback = std::move(setXYCallback);
    if (_setXCallback) {
        if (!_setYCallback) _setYCallback = _setXCallback;
        if (!_setXYCallback) _setXYCallback = _setXCallback;
    }
}

void TovCallbackPoint::put() {}

TovCallbackPoint& TovCallbackPoint::set(double X, double Y) {
    // Goes through the virtual set_x and set_y, so with all callbacks present one set makes three
    // calls: X (while y is still old), Y, then X-and-Y.
    TovPoint::set(X, Y);
    if (_setXYCallback) _setXYCallback(*this);
    return *this;
}

void TovCallbackPoint::destroy() {
    _setXCallback = nullptr;
    _setYCallback = nullptr;
    _setXYCallback = nullptr;
}

double TovCallbackPoint::set_x(double value) {
    x_ = value;
    if (_setXCallback) _setXCallback(*this);
    return value;
}

double TovCallbackPoint::set_y(double value) {
    y_ = value;
    if (_setYCallback) _setYCallback(*this);
    return value;
}

}  // namespace tovrina::math

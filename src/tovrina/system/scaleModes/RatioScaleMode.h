#pragma once
#include "tovrina/system/scaleModes/BaseScaleMode.h"

namespace tovrina::system::scaleModes {

// Keeps the logical screen's aspect ratio: fits inside the stage (bars on two sides), or with
// `fillScreen` covers the whole stage and overflows it in one direction.
class RatioScaleMode : public BaseScaleMode {
public:
    explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}

    bool fillScreen;

    void updateGameSize(int width, int height) override;
};

}  // namespace tovrina::system::scaleModes

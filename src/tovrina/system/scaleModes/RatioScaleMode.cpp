/*
 * Picks the game size that keeps the logical aspect ratio, deriving one side from the other.
 */
#include "tovrina/system/scaleModes/RatioScaleMode.h"
#include <cmath>
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"

namespace tovrina::system::scaleModes {

void RatioScaleMode::updateGameSize(int width, int height) {
    double ratio = static_cast<double>(TovG::width) / TovG::height;
    double realRatio = static_cast<double>(width) / height;  // NaN for 0 x 0: fits by height
    bool scaleY = realRatio < ratio;
    // A logical 800 x 400 on a 1000 x 1000 stage gives 1000 x 500, and with fillScreen 2000 x
    // 1000.
    if (fillScreen) scaleY = !scaleY;
    if (scaleY) {
        gameSize->set_x(width);
        gameSize->set_y(runtime::floorInt(gameSize->get_x() / ratio));
    } else {
        gameSize->set_y(height);
        gameSize->set_x(runtime::floorInt(gameSize->get_y() * ratio));
    }
}

}  // namespace tovrina::system::scaleModes

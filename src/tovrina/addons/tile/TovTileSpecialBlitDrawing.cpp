// The special tile's blit render path: its current frame painted into a bitmap with the flips and
// turn in force.
#include "tovrina/TovG.h"
#include "tovrina/addons/tile/TovTileSpecial.h"
#include "tovrina/graphics/frames/TovFrame.h"

namespace tovrina::addons::tile {

void TovTileSpecial::paint(const std::shared_ptr<platform::display::BitmapData>& bitmap,
                           const platform::geom::Point& at) {
    if (!TovG::renderBlit) return;
    const int angle = applyParams();
    if (currFrame && bitmap) currFrame->paintRotatedAndFlipped(bitmap, &at, angle, _tmp_flipH, _tmp_flipV, true);
}

}  // namespace tovrina::addons::tile

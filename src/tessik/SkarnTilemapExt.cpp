/*
 * Decides whether an object is close enough to a sloped tile: NORTHWEST and NORTHEAST are tested
 * here, other slopes by the base class. _objPoint and _slopePoint are read, not computed, so they
 * must be set before the call.
 */
#include "tessik/SkarnTilemapExt.h"

namespace tessik {

using tovrina::TovObject;

std::shared_ptr<SkarnTilemapExt> SkarnTilemapExt::create() {
    std::shared_ptr<SkarnTilemapExt> map(new SkarnTilemapExt());
    map->initTilemap();
    return map;
}

bool SkarnTilemapExt::withinReach(Slope slope, const TovObject& tile, const TovObject& object) const {
    if (slope != Slope::NORTHWEST && slope != Slope::NORTHEAST) return TovTilemapExt::withinReach(slope, tile, object);
    const double W = _tileWidth;
    const double H = _tileHeight;
    const double s = _snapping;
    const double ox = _objPoint->get_x();
    const double oy = _objPoint->get_y();
    const double py = _slopePoint->get_y();
    // Without a velocity both parts are 0, which never counts as downhill.
    const double vx = object.velocity ? object.velocity->get_x() : 0;
    const double vy = object.velocity ? object.velocity->get_y() : 0;
    const bool northwest = slope == Slope::NORTHWEST;

    if (northwest ? !(ox > tile.x - s) : !(ox > tile.x - object.get_width() - s)) return false;
    if (northwest ? !(ox < tile.x + W + object.get_width() + s) : !(ox < tile.x + W - s)) return false;
    // Downhill is to the left on a northwest slope, to the right on a northeast one.
    const bool downhill = northwest ? vx < 0 : vx > 0;
    // With _snapping 2, an object moving downhill with vy of 0 or more is still accepted up to 2
    // short of py on northwest, 4 on northeast.
    const double pull = northwest ? s : 2 * s;
    if (!(oy >= py || (oy >= py - pull && downhill && vy >= 0))) return false;
    return oy <= tile.y + H;
}

}  // namespace tessik

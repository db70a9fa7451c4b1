#pragma once

#include <memory>

#include "tovrina/addons/tile/TovTilemapExt.h"

namespace tessik {

// The in-house slope tile map: the engine's slope map, except that its floor solvers keep an
// object walking downhill on the slope. An object moving down a northwest slope (to the left) is
// pulled onto the surface from up to `_snapping` pixels above it, one moving down a northeast
// slope (to the right) from up to twice that, as long as it is not rising. Everything else,
// ceiling slopes included, is the engine map's.
class SkarnTilemapExt : public tovrina::addons::tile::TovTilemapExt {
public:
    static std::shared_ptr<SkarnTilemapExt> create();

protected:
    SkarnTilemapExt() = default;

    // The floor reach: probe within the tile's horizontal span (bounds of its own), and at or below
    // the surface, or just above it while moving downhill and not rising. Ceiling slopes keep the
    // engine map's reach.
    bool withinReach(Slope slope, const tovrina::TovObject& tile, const tovrina::TovObject& object) const override;
};

}  // namespace tessik

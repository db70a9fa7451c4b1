#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tovrina/addons/editors/tiled/TiledPropertySet.h"
#include "tovrina/addons/editors/tiled/TiledTileSet.h"

namespace tovrina::addons::editors::tiled {

// A map's tile sets looked up by global tile id, made once from the sets in document order so that
// every lookup is a binary search instead of a walk over every set (a map may hold tens of
// thousands, and a layer millions of cells).
//
// Owners: every set owns the ids TiledTileSet::hasGid gives it, and where ranges overlap the earlier
// set in document order wins. The ranges are flattened into sorted, disjoint spans, each tagged with
// its first owner; an image collection gives a span for each run of its tiles' ids, so the ids it
// lacks fall through to a later set. Range ends are 64-bit: a range that reaches past 2^31 does not
// wrap.
//
// Tile properties: the first set in document order that holds properties for the gid's tile
// (TiledTileSet::getPropertiesByGid, the gid as given, flags included).
class TiledGidOwners {
public:
    TiledGidOwners() = default;
    // O(n log n) in the sets, their collections' tiles and their tiles' properties.
    explicit TiledGidOwners(const std::vector<std::shared_ptr<TiledTileSet>>& tilesets);

    // The first set that owns the gid as given (flag bits not removed); null when none does.
    std::shared_ptr<TiledTileSet> ownerOf(int32_t gid) const;
    bool owns(int32_t gid) const { return spanOf(gid) != nullptr; }
    // The properties of the gid's tile in the first set that holds them; null when none does.
    std::shared_ptr<TiledPropertySet> propertiesOf(int32_t gid) const;

private:
    // Ids first to end (excluded), all owned by the set at `owner` in sets_.
    struct Span {
        int64_t first;
        int64_t end;
        uint32_t owner;
    };
    std::vector<std::shared_ptr<TiledTileSet>> sets_;
    std::vector<Span> spans_;                                                        // sorted by first, disjoint
    std::vector<std::pair<int32_t, std::shared_ptr<TiledPropertySet>>> properties_;  // sorted by gid, one each

    const Span* spanOf(int32_t gid) const;
};

}  // namespace tovrina::addons::editors::tiled

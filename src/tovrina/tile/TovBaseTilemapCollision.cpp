// Tile collision of the tile map model: overlap queries for objects, groups and points.
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/tile/TovBaseTilemap.h"

namespace tovrina::tile {

namespace {

using Group = group::TovTypedGroup<TovBasic>;

// Objects (kind 1) and tile maps (kind 3) are tested cell by cell; a tile map counts with its box.
TovObject* asCellTested(TovBasic* basic) {
    // The kind is checked before the cast, so null, a group or a plain basic all give null. A
    // caller that gets null may therefore still be holding a group.
    if (!basic || (basic->tovrinaType != TovBasic::OBJECT && basic->tovrinaType != TovBasic::TILEMAP)) return nullptr;
    return dynamic_cast<TovObject*>(basic);
}

}  // namespace

bool TovBaseTilemap::overlaps(TovBasic* objectOrGroup, bool inScreenSpace, const std::shared_ptr<TovCamera>& camera) {
    // A group hands each member back to this map through the callback. The two zeros only fill the
    // position arguments, which tilemapOverlapsCallback ignores.
    if (Group* group = Group::resolveGroup(objectOrGroup)) {
        return Group::overlaps(
            [this](const std::shared_ptr<TovBasic>& m, double X, double Y, bool screen,
                   const std::shared_ptr<TovCamera>& cam) {
                return tilemapOverlapsCallback(m.get(), X, Y, screen, cam);
            },
            group, 0, 0, inScreenSpace, camera);
    }
    // Anything else (a plain basic without a position) overlaps nothing.
    TovObject* object = asCellTested(objectOrGroup);
    // The null callback and null position ask for a plain yes or no, with no position given for
    // the test; overlapsAt is the variant that passes one.
    return object && overlapsWithCallback(object, nullptr, false, nullptr);
}

bool TovBaseTilemap::overlapsAt(double X, double Y, TovBasic* objectOrGroup, bool inScreenSpace,
                                const std::shared_ptr<TovCamera>& camera) {
    if (Group* group = Group::resolveGroup(objectOrGroup)) {
        return Group::overlaps(
            [this](const std::shared_ptr<TovBasic>& m, double X2, double Y2, bool screen,
                   const std::shared_ptr<TovCamera>& cam) {
                return tilemapOverlapsAtCallback(m.get(), X2, Y2, screen, cam);
            },
            group, X, Y, inScreenSpace, camera);
    }
    TovObject* object = asCellTested(objectOrGroup);
    if (!object || !_point) return false;
    // The map's own scratch point carries the position, so its former content is lost. Drawing
    // writes to the same point, so a value left here must not be relied on later.
    _point->set(X, Y);
    return overlapsWithCallback(object, nullptr, false, _point.get());
}

bool TovBaseTilemap::tilemapOverlapsCallback(TovBasic* objectOrGroup, double, double, bool inScreenSpace,
                                             const std::shared_ptr<TovCamera>& camera) {
    // A nested group is not cell-tested, so it goes back through overlaps, which resolves it.
    // Groups inside groups are thus walked to any depth.
    if (TovObject* object = asCellTested(objectOrGroup)) return overlapsWithCallback(object, nullptr, false, nullptr);
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool TovBaseTilemap::tilemapOverlapsAtCallback(TovBasic* objectOrGroup, double X, double Y, bool inScreenSpace,
                                               const std::shared_ptr<TovCamera>& camera) {
    if (TovObject* object = asCellTested(objectOrGroup)) {
        if (!_point) return false;
        // Written again for each member, because the scratch point is shared and may have changed
        // since the member before.
        _point->set(X, Y);
        return overlapsWithCallback(object, nullptr, false, _point.get());
    }
    return overlapsAt(X, Y, objectOrGroup, inScreenSpace, camera);
}

bool TovBaseTilemap::overlapsPoint(math::TovPoint& point, bool inScreenSpace,
                                   const std::shared_ptr<TovCamera>& camera) {
    if (inScreenSpace) {
        // Without a camera argument the default camera of TovG is used; if that is missing too,
        // the point stays as given.
        std::shared_ptr<TovCamera> cam = camera ? camera : TovG::camera;
        if (cam && cam->scroll) point.subtractPoint(*cam->scroll);
    }
    return tileAtPointAllowsCollisions(point);
}

bool TovBaseTilemap::tileAtPointAllowsCollisions(math::TovPoint& point) {
    // This call also releases the point with putWeak, so nothing after it may read the point.
    int32_t index = getTileIndexByCoords(point);
    // The index comes without a range check, so it is tested before the grid is read: with 100
    // cells, -1 and 100 both give false.
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->size()) return false;
    TovTile* tile = tileObjectOf((*_data)[static_cast<size_t>(index)]);
    // One allowed direction is enough here, since a point has no side from which it comes.
    return tile && tile->allowCollisions > 0;
}

}  // namespace tovrina::tile

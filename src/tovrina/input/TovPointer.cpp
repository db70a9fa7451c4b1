/*
 * Converts a pointer's global screen position into positions inside a camera's view and in the
 * world. setGlobalScreenPositionUnsafe stores the global position and calls updatePositions, which
 * refreshes the cached integer fields through the default camera. The getters for screen and world
 * positions compute afresh for a given camera, while getPosition and overlaps read the cached x
 * and y. Temporary points come from the pool and are put back after their coordinates are read.
 */
#include "tovrina/input/TovPointer.h"

#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/scaleModes/BaseScaleMode.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::input {

using math::TovPoint;

std::shared_ptr<TovPoint> TovPointer::getScreenPosition(const std::shared_ptr<TovCamera>& camera,
                                                        std::shared_ptr<TovPoint> point) const {
    if (!point) point = TovPoint::get();
    const std::shared_ptr<TovCamera>& cam = camera ? camera : TovG::camera;
    if (!cam) {
        point->set(_globalScreenX, _globalScreenY);
        return point;
    }
    // The view's centre stays put under zoom: the offset from the centre is what the zoom scales.
    double zoomShift = cam->zoom - cam->initialZoom;
    // With zoom 2, initialZoom 1, width 640 and the camera at x 0, the centre 320 gives (320 +
    // 320) / 2 = 320, and the left edge 0 gives (320 + 0) / 2 = 160.
    point->set((zoomShift * (cam->width * 0.5) + (_globalScreenX - cam->x)) / cam->zoom,
               (zoomShift * (cam->height * 0.5) + (_globalScreenY - cam->y)) / cam->zoom);
    return point;
}

std::shared_ptr<TovPoint> TovPointer::getWorldPosition(const std::shared_ptr<TovCamera>& camera,
                                                       std::shared_ptr<TovPoint> point) const {
    if (!point) point = TovPoint::get();
    const std::shared_ptr<TovCamera>& cam = camera ? camera : TovG::camera;
    auto screen = getScreenPosition(cam, TovPoint::get());
    // A missing camera or scroll counts as 0, which leaves the world position equal to the screen
    // position.
    double scrollX = cam && cam->scroll ? cam->scroll->get_x() : 0;
    double scrollY = cam && cam->scroll ? cam->scroll->get_y() : 0;
    point->set(scrollX + screen->get_x(), scrollY + screen->get_y());
    screen->put();
    return point;
}

std::shared_ptr<TovPoint> TovPointer::getPosition(std::shared_ptr<TovPoint> point) const {
    if (!point) point = TovPoint::get();
    point->set(x, y);
    return point;
}

bool TovPointer::overlaps(TovBasic* objectOrGroup, const std::shared_ptr<TovCamera>& camera) const {
    if (auto* group = group::TovTypedGroup<TovBasic>::resolveGroup(objectOrGroup)) {
        bool result = false;
        // Every member is asked; the walk does not stop at the first hit.
        group->forEachExists([&](const std::shared_ptr<TovBasic>& member) {
            if (overlaps(member.get(), camera)) result = true;
        });
        return result;
    }
    auto* object = dynamic_cast<TovObject*>(objectOrGroup);
    if (!object) return false;
    // Tests the cached x and y, so updatePositions must have run since the pointer or the default
    // camera last moved.
    auto point = getPosition(TovPoint::get());
    bool result = object->overlapsPoint(*point, true, camera);
    point->put();
    return result;
}

void TovPointer::updatePositions() {
    auto screen = getScreenPosition(nullptr, TovPoint::get());
    screenX = runtime::toInt32(screen->get_x());
    screenY = runtime::toInt32(screen->get_y());
    screen->put();
    // Truncated from the exact sum of scroll and screen position.
    auto world = getWorldPosition(nullptr, TovPoint::get());
    // Scroll 10.6 plus screen 5.6 gives 16.2 and so 16; adding the already truncated parts would
    // give 15.
    x = runtime::toInt32(world->get_x());
    y = runtime::toInt32(world->get_y());
    world->put();
}

void TovPointer::setGlobalScreenPositionUnsafe(double newX, double newY) {
    // A window position of 801 at scale 2 gives 400.5, stored as 400. The scale mode and its scale
    // are used unchecked, so both must exist and the scale must not be 0.
    _globalScreenX = runtime::toInt32(newX / TovG::scaleMode->scale->get_x());
    _globalScreenY = runtime::toInt32(newY / TovG::scaleMode->scale->get_y());
    updatePositions();
}

std::string TovPointer::toString() const {
    return util::TovStringUtil::getDebugString(
        {util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

}  // namespace tovrina::input

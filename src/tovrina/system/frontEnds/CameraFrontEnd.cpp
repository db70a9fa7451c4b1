/*
 * Takes one shared list of cameras through each frame in three passes over the drawable ones. The
 * lock pass clears each camera and fills its background, the render pass runs for the tile
 * renderer only, and the unlock pass adds the effects and, for the blit renderer, releases the
 * buffer. Adding and removing keep the list and the game's display children in step. Updates,
 * resizing and the screen effects walk the list on their own, with looser conditions or none.
 */
#include "tovrina/system/frontEnds/CameraFrontEnd.h"

#include "platform/display/Sprite.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"

namespace tovrina::system::frontEnds {

namespace {

// Calls `each` for every listed camera that is not null, exists and passes `shown`, reading the
// list's length before each one (a camera's work may change the list).
template <class Each>
void forDrawn(TovCameraList& list, Each each) {
    // An index survives changes to the list that would invalidate an iterator. Entries do shift:
    // if the first of A, B, C removes itself, B moves to index 0 and the walk goes on with C.
    for (size_t i = 0; i < list.size(); ++i) {
        // The copy keeps the camera alive during its call even if that call takes it off the list.
        std::shared_ptr<TovCamera> camera = list[i];
        if (camera && camera->exists && camera->visible) each(*camera);
    }
}

}  // namespace

CameraFrontEnd::CameraFrontEnd() : list(std::make_shared<TovCameraList>()) { TovCamera::defaultCameras = list; }

// The camera must not be null. Duplicates are not checked: a camera added twice is listed twice
// and carries the later index.
std::shared_ptr<TovCamera> CameraFrontEnd::add(std::shared_ptr<TovCamera> camera) {
    // Inserting at the container's own index pushes the container up: from index 3, the sprite
    // takes 3 and the container moves to 4.
    if (TovGame* game = TovG::game; game && camera->flashSprite)
        game->addChildAt(camera->flashSprite, game->getChildIndex(game->_inputContainer));
    list->push_back(camera);
    camera->ID = static_cast<int>(list->size()) - 1;
    return camera;
}

// A camera that is not listed leaves the display alone but is still destroyed when `destroy` is
// set.
void CameraFrontEnd::remove(const std::shared_ptr<TovCamera>& camera, bool destroy) {
    for (size_t i = 0; i < list->size(); ++i) {
        if (camera && (*list)[i] == camera) {
            if (TovG::game && camera->flashSprite) TovG::game->removeChild(camera->flashSprite);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Closes the gap in the numbering: with the first of three gone, IDs 1 and 2 become 0 and 1.
    // Without the tile renderer the IDs stay as they were.
    if (TovG::renderTile)
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->ID = static_cast<int>(i);
    if (destroy && camera) camera->destroy();
}

// The listed cameras are destroyed first, so `newCamera` must not be one of them.
void CameraFrontEnd::reset(std::shared_ptr<TovCamera> newCamera) {
    for (size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<TovCamera> camera = (*list)[i];
        if (TovG::game && camera->flashSprite) TovG::game->removeChild(camera->flashSprite);
        camera->destroy();
    }
    // Emptied in place, so whoever shares this list object sees the change.
    list->clear();
    // Made while TovG::camera is still the old one, so the new camera keeps its background colour.
    if (!newCamera) newCamera = std::make_shared<TovCamera>(0, 0, TovG::width, TovG::height);
    TovG::camera = add(newCamera);
    newCamera->ID = 0;
    TovCamera::defaultCameras = list;
}

// Visibility is not asked, so a hidden camera keeps updating.
void CameraFrontEnd::update(double elapsed) {
    for (size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<TovCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->active) camera->update(elapsed);
    }
}

void CameraFrontEnd::lock() {
    forDrawn(*list, [this](TovCamera& camera) {
        if (TovG::renderBlit) return lockBlit(camera);
        camera.clearDrawStack();
        if (camera.canvas) camera.canvas->graphics.clear();
        // Splits the colour into RGB and an alpha from 0 to 1: 0x80102030 gives 0x102030 and 128 /
        // 255, about 0.5.
        uint32_t bg = static_cast<uint32_t>(camera.bgColor.value);
        camera.fill(static_cast<int32_t>(bg & 0xFFFFFF), camera.useBgAlphaBlending, ((bg >> 24) & 0xFF) / 255.0);
    });
}

void CameraFrontEnd::render() {
    if (!TovG::renderTile) return;
    forDrawn(*list, [](TovCamera& camera) { camera.render(); });
}

void CameraFrontEnd::unlock() {
    forDrawn(*list, [this](TovCamera& camera) {
        // Effects come before unlockBlit, while a locked buffer is still locked.
        camera.drawFX();
        if (TovG::renderBlit) unlockBlit(camera);
    });
}

// Hidden cameras are resized too, so they fit when shown again.
void CameraFrontEnd::resize() {
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->onResize();
}

void CameraFrontEnd::flash(util::TovColor color, double duration, Callback onComplete, bool force) {
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->flash(color, duration, onComplete, force);
}

void CameraFrontEnd::fade(util::TovColor color, double duration, bool fadeIn, Callback onComplete, bool force) {
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->fade(color, duration, fadeIn, onComplete, force);
}

void CameraFrontEnd::shake(double intensity, double duration, Callback onComplete, bool force,
                           std::optional<util::TovAxes> axes) {
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->shake(intensity, duration, onComplete, force, axes);
}

int CameraFrontEnd::get_bgColor() const {
    return TovG::camera ? TovG::camera->bgColor.value : static_cast<int>(0xFF000000u);
}

// Writes to the listed cameras, while the getter reads TovG::camera alone.
int CameraFrontEnd::set_bgColor(int color) {
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->bgColor = color;
    return color;
}

}  // namespace tovrina::system::frontEnds

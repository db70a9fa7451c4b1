#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"

namespace tovrina::system::frontEnds {

CameraFrontEnd::CameraFrontEnd() : list(std::make_shared<TovCameraList>()) { TovCamera::defaultCameras = list; }

std::shared_ptr<TovCamera> CameraFrontEnd::add(std::shared_ptr<TovCamera> camera) {
    if (TovGame* game = TovG::game; game && camera->flashSprite)
        game->addChildAt(camera->flashSprite, game->getChildIndex(game->_inputContainer));
    list->push_back(camera);
    camera->ID = static_cast<int>(list->size()) - 1;
    return camera;
}

void CameraFrontEnd::remove(const std::shared_ptr<TovCamera>& camera, bool destroy) {
    for (size_t i = 0; i < list->size(); ++i) {
        if (camera && (*list)[i] == camera) {
            if (TovG::game && camera->flashSprite) TovG::game->removeChild(camera->flashSprite);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (TovG::renderTile)
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->ID = static_cast<int>(i);
    if (destroy && camera) camera->destroy();
}

void CameraFrontEnd::reset(std::shared_ptr<TovCamera> newCamera) {
    for (size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<TovCamera> camera = (*list)[i];
        if (TovG::game && camera->flashSprite) TovG::game->removeChild(camera->flashSprite);
        camera->destroy();
    }
    list->clear();
    // Made while TovG::camera is still the old one, so the new camera keeps its background colour.
    if (!newCamera) newCamera = std::make_shared<TovCamera>(0, 0, TovG::width, TovG::height);
    TovG::camera = add(newCamera);
    newCamera->ID = 0;
    TovCamera::defaultCameras = list;
}

void CameraFrontEnd::update(double elapsed) {
    for (size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<TovCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->active) camera->update(elapsed);
    }
}

void CameraFrontEnd::lock() {
    for (size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<TovCamera> camera = (*list)[i];
        if (!camera || !camera->exists || !camera->visible) continue;
        if (TovG::renderTile) {
            camera->clearDrawStack();
            if (camera->canvas) camera->canvas->graphics.clear();
            unsigned bg = static_cast<unsigned>(camera->bgColor);
            camera->fill(static_cast<int>(bg & 0xFFFFFF), camera->useBgAlphaBlending, ((bg >> 24) & 0xFF) / 255.0);
        } else {
            camera->fill(camera->bgColor, camera->useBgAlphaBlending);
        }
    }
}

void CameraFrontEnd::render() {
    if (!TovG::renderTile) return;
    for (size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<TovCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->visible) camera->render();
    }
}

void CameraFrontEnd::unlock() {
    for (size_t i = 0; i < list->size(); ++i) {
        std::shared_ptr<TovCamera> camera = (*list)[i];
        if (camera && camera->exists && camera->visible) camera->drawFX();
    }
}

void CameraFrontEnd::resize() {
    for (size_t i = 0; i < list->size(); ++i) (*list)[i]->onResize();
}

int CameraFrontEnd::get_bgColor() const {
    return TovG::camera ? TovG::camera->bgColor : static_cast<int>(0xFF000000u);
}

int CameraFrontEnd::set_bgColor(int color) {
    for (auto& camera : *list) camera->bgColor = color;
    return color;
}

}  // namespace tovrina::system::frontEnds

#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/geom/Rectangle.h"
#include "tovrina/TovBasic.h"
#include "tovrina/util/TovAxes.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::system::frontEnds {

// The list of cameras everything is drawn through. Its list object is also TovCamera::defaultCameras,
// for the whole run. The game loop drives it: update each step; lock, render and unlock each frame;
// reset at each state switch (one fresh default camera); resize when the window changes. After add
// and reset a camera's ID is its index in the list. Every walk reads the length again before each
// camera.
class CameraFrontEnd {
public:
    using Callback = std::function<void()>;

    std::shared_ptr<TovCameraList> list;
    bool useBufferLocking = false;
    platform::geom::Rectangle _cameraRect;

    CameraFrontEnd();

    // Puts the camera's sprite just beneath the game's input container and appends the camera.
    std::shared_ptr<TovCamera> add(std::shared_ptr<TovCamera> camera);
    void remove(const std::shared_ptr<TovCamera>& camera, bool destroy = true);
    // Destroys every camera; the new one (or a fresh full-screen one, which keeps the old current
    // camera's background colour) becomes TovG::camera with ID 0.
    void reset(std::shared_ptr<TovCamera> newCamera = nullptr);
    void update(double elapsed);
    void lock();
    void render();
    void unlock();
    void resize();

    // The same effect on every camera (a completion callback runs once per camera).
    void flash(util::TovColor color = util::TovColor::WHITE, double duration = 1.0, Callback onComplete = nullptr,
               bool force = false);
    void fade(util::TovColor color = util::TovColor::BLACK, double duration = 1.0, bool fadeIn = false,
              Callback onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, Callback onComplete = nullptr, bool force = true,
               std::optional<util::TovAxes> axes = std::nullopt);

    // The current camera's background colour, opaque black while there is none.
    int get_bgColor() const;
    // Sets every listed camera's background colour.
    int set_bgColor(int color);

private:
    // The blit path's share of lock and unlock for one camera (CameraFrontEndBlit.cpp).
    void lockBlit(TovCamera& camera);
    void unlockBlit(TovCamera& camera);
};

}  // namespace tovrina::system::frontEnds

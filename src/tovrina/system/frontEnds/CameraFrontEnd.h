#pragma once
#include <memory>
#include "tovrina/TovBasic.h"

namespace tovrina::system::frontEnds {

// The list of cameras everything is drawn through. Its list object is also TovCamera::defaultCameras,
// for the whole run. The game loop drives it: update each step; lock, render and unlock each frame;
// reset at each state switch (one fresh default camera); resize when the window changes.
class CameraFrontEnd {
public:
    std::shared_ptr<TovCameraList> list;
    bool useBufferLocking = false;

    CameraFrontEnd();

    std::shared_ptr<TovCamera> add(std::shared_ptr<TovCamera> camera);
    void remove(const std::shared_ptr<TovCamera>& camera, bool destroy = true);
    void reset(std::shared_ptr<TovCamera> newCamera = nullptr);
    void update(double elapsed);
    void lock();
    void render();
    void unlock();
    void resize();

    // The current camera's background colour, opaque black while there is none.
    int get_bgColor() const;
    // Sets every listed camera's background colour.
    int set_bgColor(int color);
};

}  // namespace tovrina::system::frontEnds

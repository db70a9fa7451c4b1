#pragma once
#include <memory>
#include "platform/display/Sprite.h"

namespace tovrina::effects::postprocess {

// A full-screen post-processing pass. Only the hooks the game loop and TovG drive are here; the
// shader work comes with the screen-effects work (the game adds no pass).
class PostProcess : public platform::display::Sprite {
public:
    // The pass receiving this pass's output; null for the screen.
    PostProcess* to = nullptr;
    PostProcess* set_to(PostProcess* value) { return to = value; }

    virtual void capture() {}
    virtual void update(double elapsed) {}
    virtual void rebuild() {}
};

}  // namespace tovrina::effects::postprocess

#pragma once
#include <memory>

#include "tovrina/TovSprite.h"

namespace tessik::ombrel {

class QSpotLight;

// One spot light of a darkness overlay: a white disc `radius` pixels across that follows its target
// in screen coordinates and is stamped into the overlay with screen blending, so the scene shows
// through there. It draws nothing itself (the overlay leaves its alpha at 0). Its scale breathes
// with the overlay's growth; when its target stops existing or dies it shrinks away and removes
// itself.
class Light : public tovrina::TovSprite {
public:
    std::shared_ptr<tovrina::TovObject> target;
    QSpotLight* spotlight = nullptr;  // the overlay, which owns its lights
    bool autoSnap = true;             // re-centred on the target at every update
    int radius = 0;                   // side of the light's square image

    static std::shared_ptr<Light> create(std::shared_ptr<tovrina::TovObject> target, int radius, QSpotLight& spotlight);

    void update(double elapsed) override;

protected:
    Light() = default;

private:
    bool targetExists() const { return target && target->exists; }
    void centreOnTarget();
};

}  // namespace tessik::ombrel

#pragma once
#include <memory>
#include <optional>
#include <string>

namespace tovrina::animation {

class TovAnimationController;

// What every animation of a sprite's controller has: its controller, its name and the frame index it
// reports. Setting `curIndex` shows that frame when this animation is the controller's current one.
class TovBaseAnimation {
public:
    TovBaseAnimation(TovAnimationController* parent, std::optional<std::string> name);
    virtual ~TovBaseAnimation() = default;
    TovBaseAnimation(const TovBaseAnimation&) = delete;
    TovBaseAnimation& operator=(const TovBaseAnimation&) = delete;

    TovAnimationController* parent;   // the owner; null after destroy
    std::optional<std::string> name;  // null after destroy
    int curIndex = 0;                 // write through set_curIndex

    virtual int set_curIndex(int value);
    virtual void destroy();
    virtual void update(double elapsed) {}
    virtual std::shared_ptr<TovBaseAnimation> clone(TovAnimationController* newParent) { return nullptr; }
};

}  // namespace tovrina::animation

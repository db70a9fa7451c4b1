#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

// A container with its own drawing commands; the graphics are drawn below the children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    Graphics graphics;

    bool get_buttonMode() const { return buttonMode_; }
    void set_buttonMode(bool v) { buttonMode_ = v; }
    bool get_useHandCursor() const { return useHandCursor_; }
    void set_useHandCursor(bool v) { useHandCursor_ = v; }

private:
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

}  // namespace platform::display

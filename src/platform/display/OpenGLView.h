#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/geom/Rectangle.h"

namespace platform::render {
struct Surface;
}

namespace platform::display {

// A display object drawn with OpenGL (platform::gl::GL). When the stage is composited and the view is
// reached in the display tree, the picture drawn so far goes into the GL framebuffer bound at that
// moment, the drawing callback `render` runs, and what it drew onto the stage's framebuffer (GL's null
// framebuffer) becomes the stage picture, over which the rest of the tree is drawn. The view covers the
// stage: its position, scale, rotation, alpha, colour transform and clips are not applied; an invisible
// view (or one under an invisible parent) is skipped. In BitmapData::draw a view draws nothing.
class OpenGLView : public DisplayObject {
public:
    OpenGLView();
    ~OpenGLView() override;

    // The drawing callback, given the stage's rectangle in window pixels. Draws nothing here.
    virtual void render(const geom::Rectangle& rect) const;

    // The compositor's step for this view over the stage picture (see above).
    void renderOnStage(const render::Surface& picture) const;
};

}  // namespace platform::display

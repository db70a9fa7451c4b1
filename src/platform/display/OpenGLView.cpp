/*
 * Wraps the drawing callback between uploading the picture so far and reading the result back into
 * it; swapping these steps would lose one or the other.
 */
#include "platform/display/OpenGLView.h"

#include "platform/display/Stage.h"
#include "platform/gl/GL.h"

namespace platform::display {

OpenGLView::OpenGLView() = default;
OpenGLView::~OpenGLView() = default;

void OpenGLView::render(const geom::Rectangle&) const {}

void OpenGLView::renderOnStage(const render::Surface& picture) const {
    auto& gl = gl::GL::current();
    gl.uploadStagePicture(picture);
    auto* stage = stageOfTree();
    // Without a stage the callback gets a zero-sized rectangle.
    render(geom::Rectangle(0, 0, stage ? stage->get_stageWidth() : 0, stage ? stage->get_stageHeight() : 0));
    gl.readStagePicture(picture);
}

}  // namespace platform::display

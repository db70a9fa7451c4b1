#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/OpenGLView.h"
#include "platform/gl/GLObject.h"
#include "tovrina/effects/postprocess/Shader.h"
#include "tovrina/effects/postprocess/_PostProcess/Uniform.h"

namespace tovrina::effects::postprocess {

// A full-screen post-processing pass: one fragment shader run over the picture. The pass owns an RGB
// texture of the stage's size with a 16-bit depth buffer behind its own framebuffer; `capture` makes
// that framebuffer the one the game is drawn into, and `render` (called when the stage is composited)
// draws the texture as a screen-filling quad through the pass's program into `renderTo`: the next
// pass's framebuffer, or the screen (null). TovG::addPostProcess and friends chain the passes; the game
// loop captures into the first, advances the first one's time and rebuilds every pass on resize.
//
// The fragment shader is the text of a text asset; it receives "vTexCoord" and may use "uImage0" (the
// picture, unit 0), "uTime" (seconds), "uResolution" (the stage's size) and float uniforms set with
// setUniform. GL failures go to the trace output and never stop the program.
class PostProcess : public platform::display::OpenGLView {
public:
    // The built-in vertex shader: lines joined by CR LF.
    static constexpr std::string_view PASS_VERTEX_SHADER =
        "\r\n"
        "#ifdef GL_ES\r\n"
        "\tprecision mediump float;\r\n"
        "#endif\r\n"
        "\r\n"
        "attribute vec2 aVertex;\r\n"
        "attribute vec2 aTexCoord;\r\n"
        "varying vec2 vTexCoord;\r\n"
        "\r\n"
        "void main() {\r\n"
        "\tvTexCoord = aTexCoord;\r\n"
        "\tgl_Position = vec4(aVertex, 0.0, 1.0);\r\n"
        "}";
    // The quad: six vertices of (x, y, u, v), two triangles covering clip space.
    static const std::array<double, 24>& get_vertices();

    // `fragmentShader` is the asset id of the fragment shader's text. An id without a text asset
    // compiles an empty source, which fails: the program stays unlinked and the pass draws nothing.
    explicit PostProcess(const std::string& fragmentShader);

    int screenWidth = 0;
    int screenHeight = 0;
    platform::gl::GLFramebuffer framebuffer;
    platform::gl::GLRenderbuffer renderbuffer;
    platform::gl::GLTexture texture;
    std::unique_ptr<Shader> postProcessShader;
    platform::gl::GLBuffer buffer;
    platform::gl::GLFramebuffer renderTo;
    platform::gl::GLFramebuffer defaultFramebuffer;
    double time = 0;
    int vertexSlot = 0;
    int texCoordSlot = 0;
    int imageUniform = 0;
    int resolutionUniform = 0;
    int timeUniform = 0;
    // Extra float uniforms by name, sent in name order.
    std::map<std::string, _PostProcess::Uniform> uniforms;

    // Makes the pass's framebuffer the one drawn into and clears its colour and depth.
    void capture();
    // The drawing callback: the rectangle is not used.
    void render(const platform::geom::Rectangle& rect) const override;
    void update(double elapsed);
    // Remakes the texture and the depth buffer at the stage's current size.
    void rebuild();
    void createTexture(int width, int height);
    void createRenderbuffer(int width, int height);
    // This pass renders into `next`'s framebuffer, or to the screen when it is null. No reference to
    // `next` is kept.
    PostProcess* set_to(PostProcess* next);
    // Sets an extra float uniform; a name the program lacks raises runtime::Error and stores nothing.
    void setUniform(const std::string& name, double value);
};

}  // namespace tovrina::effects::postprocess

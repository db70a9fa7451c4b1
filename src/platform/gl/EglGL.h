#pragma once
#include <memory>
#include <string>

#include "platform/gl/GL.h"

namespace platform::gl {

// The GL binding on a real device: an offscreen OpenGL context (desktop, compatibility profile) made
// with EGL without any window: Mesa's surfaceless platform when the EGL library offers it, else the
// default display. It needs no display server and no GPU (Mesa draws on the CPU then). The EGL library is
// loaded when the binding is opened and GL's entry points are taken from it, so nothing GL is linked
// into the program.
//
// The stage's framebuffer (what binding null reaches) is an RGB framebuffer of the stage's size, resized
// when the stage is; a staging texture of the picture's size carries the stage picture in and out.
class EglGL : public GL {
public:
    // A context made current on this thread, or null with the reason in `whyNot`.
    static std::unique_ptr<EglGL> open(const std::string& eglLibrary, std::string& whyNot);
    ~EglGL() override;
    EglGL(const EglGL&) = delete;
    EglGL& operator=(const EglGL&) = delete;

    GLFramebuffer createFramebuffer() override;
    void bindFramebuffer(uint32_t target, GLFramebuffer framebuffer) override;
    uint32_t checkFramebufferStatus(uint32_t target) override;
    void framebufferTexture2D(uint32_t target, uint32_t attachment, uint32_t textureTarget, GLTexture texture,
                              int level) override;
    void framebufferRenderbuffer(uint32_t target, uint32_t attachment, uint32_t renderbufferTarget,
                                 GLRenderbuffer renderbuffer) override;
    GLRenderbuffer createRenderbuffer() override;
    void bindRenderbuffer(uint32_t target, GLRenderbuffer renderbuffer) override;
    void renderbufferStorage(uint32_t target, uint32_t internalFormat, int width, int height) override;
    void deleteRenderbuffer(GLRenderbuffer renderbuffer) override;
    GLTexture createTexture() override;
    void bindTexture(uint32_t target, GLTexture texture) override;
    void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                    uint32_t format, uint32_t type, const void* pixels) override;
    void texParameteri(uint32_t target, uint32_t name, int value) override;
    void deleteTexture(GLTexture texture) override;
    void activeTexture(uint32_t unit) override;
    void enable(uint32_t capability) override;
    void disable(uint32_t capability) override;
    GLBuffer createBuffer() override;
    void bindBuffer(uint32_t target, GLBuffer buffer) override;
    void bufferData(uint32_t target, std::span<const float> data, uint32_t usage) override;
    GLShader createShader(uint32_t type) override;
    void shaderSource(GLShader shader, const std::string& source) override;
    void compileShader(GLShader shader) override;
    int getShaderParameter(GLShader shader, uint32_t name) override;
    std::string getShaderInfoLog(GLShader shader) override;
    void deleteShader(GLShader shader) override;
    GLProgram createProgram() override;
    void attachShader(GLProgram program, GLShader shader) override;
    void linkProgram(GLProgram program) override;
    int getProgramParameter(GLProgram program, uint32_t name) override;
    std::string getProgramInfoLog(GLProgram program) override;
    void useProgram(GLProgram program) override;
    int getAttribLocation(GLProgram program, const std::string& name) override;
    int getUniformLocation(GLProgram program, const std::string& name) override;
    void enableVertexAttribArray(int index) override;
    void disableVertexAttribArray(int index) override;
    void vertexAttribPointer(int index, int size, uint32_t type, bool normalized, int stride, intptr_t offset) override;
    void uniform1i(int location, int value) override;
    void uniform1f(int location, float value) override;
    void uniform2f(int location, float x, float y) override;
    void viewport(int x, int y, int width, int height) override;
    void clear(uint32_t mask) override;
    void drawArrays(uint32_t mode, int first, int count) override;
    uint32_t getError() override;

    void uploadStagePicture(const render::Surface& picture) override;
    void readStagePicture(const render::Surface& picture) override;

private:
    struct Api;
    explicit EglGL(std::unique_ptr<Api> api);
    // The stage's framebuffer takes the stage's current size (at least 1 × 1).
    void fitStageFramebuffer();
    // The staging texture takes the picture's size.
    void fitStaging(int width, int height);
    // Whether draws go to the stage's framebuffer now.
    bool drawingOnStage();
    // Copies the staging picture onto the target framebuffer's stage-sized area, turned upside down.
    void blitStagingTo(uint32_t framebuffer);

    std::unique_ptr<Api> api_;
    uint32_t stageFramebuffer_ = 0, stageRenderbuffer_ = 0;
    int stageWidth_ = 0, stageHeight_ = 0;
    uint32_t stagingFramebuffer_ = 0, stagingTexture_ = 0;
    int stagingWidth_ = 0, stagingHeight_ = 0;
    bool stageDrawn_ = false;
};

}  // namespace platform::gl

#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/gl/GLObject.h"

namespace platform::render {
struct Surface;
}

namespace platform::gl {

// The platform's OpenGL binding: the calls OpenGL views make, under their standard names, with the
// standard enumeration values. `GL::current()` is the binding in force. It is opened on first use
// (an offscreen EGL context, EglGL), so a program that never draws with GL never loads a GL library.
//
// This base class is the binding without a device: every call is accepted and nothing is drawn. Objects
// are null, statuses are complete or true, there is never an error and every attribute or uniform name
// is found at location 0, so code written for GL runs unchanged and leaves the stage picture as the
// software renderer drew it. It is what `current()` answers when no GL context can be opened.
//
// The null framebuffer is the stage's own framebuffer, owned by the binding: binding null draws onto
// the stage picture (see uploadStagePicture / readStagePicture).
class GL {
public:
    static constexpr uint32_t NO_ERROR = 0;
    static constexpr uint32_t INVALID_ENUM = 0x0500;
    static constexpr uint32_t INVALID_VALUE = 0x0501;
    static constexpr uint32_t INVALID_OPERATION = 0x0502;
    static constexpr uint32_t OUT_OF_MEMORY = 0x0505;
    static constexpr uint32_t INVALID_FRAMEBUFFER_OPERATION = 0x0506;

    static constexpr uint32_t TRIANGLES = 0x0004;
    static constexpr uint32_t DEPTH_BUFFER_BIT = 0x0100;
    static constexpr uint32_t COLOR_BUFFER_BIT = 0x4000;
    static constexpr uint32_t TEXTURE_2D = 0x0DE1;
    static constexpr uint32_t UNSIGNED_BYTE = 0x1401;
    static constexpr uint32_t FLOAT = 0x1406;
    static constexpr uint32_t RGB = 0x1907;
    static constexpr uint32_t RGBA = 0x1908;
    static constexpr uint32_t NEAREST = 0x2600;
    static constexpr uint32_t LINEAR = 0x2601;
    static constexpr uint32_t TEXTURE_MAG_FILTER = 0x2800;
    static constexpr uint32_t TEXTURE_MIN_FILTER = 0x2801;
    static constexpr uint32_t TEXTURE_WRAP_S = 0x2802;
    static constexpr uint32_t TEXTURE_WRAP_T = 0x2803;
    static constexpr uint32_t CLAMP_TO_EDGE = 0x812F;
    static constexpr uint32_t DEPTH_COMPONENT16 = 0x81A5;
    static constexpr uint32_t TEXTURE0 = 0x84C0;
    static constexpr uint32_t ARRAY_BUFFER = 0x8892;
    static constexpr uint32_t STATIC_DRAW = 0x88E4;
    static constexpr uint32_t FRAGMENT_SHADER = 0x8B30;
    static constexpr uint32_t VERTEX_SHADER = 0x8B31;
    static constexpr uint32_t COMPILE_STATUS = 0x8B81;
    static constexpr uint32_t LINK_STATUS = 0x8B82;
    static constexpr uint32_t VALIDATE_STATUS = 0x8B83;
    static constexpr uint32_t FRAMEBUFFER_COMPLETE = 0x8CD5;
    static constexpr uint32_t FRAMEBUFFER_INCOMPLETE_ATTACHMENT = 0x8CD6;
    static constexpr uint32_t FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT = 0x8CD7;
    static constexpr uint32_t FRAMEBUFFER_UNSUPPORTED = 0x8CDD;
    static constexpr uint32_t COLOR_ATTACHMENT0 = 0x8CE0;
    static constexpr uint32_t DEPTH_ATTACHMENT = 0x8D00;
    static constexpr uint32_t FRAMEBUFFER = 0x8D40;
    static constexpr uint32_t RENDERBUFFER = 0x8D41;

    virtual ~GL() = default;

    // The binding in force, opened on first use with open("libEGL.so.1").
    static GL& current();
    // An EGL context on the library named, or, when none can be opened, the binding without a device
    // after one line on the trace output saying why.
    static std::unique_ptr<GL> open(const std::string& eglLibrary);
    // Replaces the binding in force (tests put a stand-in in); null makes the next current() open again.
    static void install(std::unique_ptr<GL> gl);
    // Whether a binding is in force (opened or installed).
    static bool opened();

    virtual GLFramebuffer createFramebuffer() { return {}; }
    virtual void bindFramebuffer(uint32_t target, GLFramebuffer framebuffer) {}
    virtual uint32_t checkFramebufferStatus(uint32_t target) { return FRAMEBUFFER_COMPLETE; }
    virtual void framebufferTexture2D(uint32_t target, uint32_t attachment, uint32_t textureTarget, GLTexture texture,
                                      int level) {}
    virtual void framebufferRenderbuffer(uint32_t target, uint32_t attachment, uint32_t renderbufferTarget,
                                         GLRenderbuffer renderbuffer) {}

    virtual GLRenderbuffer createRenderbuffer() { return {}; }
    virtual void bindRenderbuffer(uint32_t target, GLRenderbuffer renderbuffer) {}
    virtual void renderbufferStorage(uint32_t target, uint32_t internalFormat, int width, int height) {}
    virtual void deleteRenderbuffer(GLRenderbuffer renderbuffer) {}

    virtual GLTexture createTexture() { return {}; }
    virtual void bindTexture(uint32_t target, GLTexture texture) {}
    // `pixels` null: the image is allocated and left undefined.
    virtual void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                            uint32_t format, uint32_t type, const void* pixels) {}
    virtual void texParameteri(uint32_t target, uint32_t name, int value) {}
    virtual void deleteTexture(GLTexture texture) {}
    virtual void activeTexture(uint32_t unit) {}
    virtual void enable(uint32_t capability) {}
    virtual void disable(uint32_t capability) {}

    virtual GLBuffer createBuffer() { return {}; }
    virtual void bindBuffer(uint32_t target, GLBuffer buffer) {}
    virtual void bufferData(uint32_t target, std::span<const float> data, uint32_t usage) {}

    virtual GLShader createShader(uint32_t type) { return {}; }
    virtual void shaderSource(GLShader shader, const std::string& source) {}
    virtual void compileShader(GLShader shader) {}
    virtual int getShaderParameter(GLShader shader, uint32_t name) { return 1; }
    virtual std::string getShaderInfoLog(GLShader shader) { return {}; }
    virtual void deleteShader(GLShader shader) {}

    virtual GLProgram createProgram() { return {}; }
    virtual void attachShader(GLProgram program, GLShader shader) {}
    virtual void linkProgram(GLProgram program) {}
    virtual int getProgramParameter(GLProgram program, uint32_t name) { return 1; }
    virtual std::string getProgramInfoLog(GLProgram program) { return {}; }
    virtual void useProgram(GLProgram program) {}
    // -1 when the program has no such attribute or uniform.
    virtual int getAttribLocation(GLProgram program, const std::string& name) { return 0; }
    virtual int getUniformLocation(GLProgram program, const std::string& name) { return 0; }

    virtual void enableVertexAttribArray(int index) {}
    virtual void disableVertexAttribArray(int index) {}
    virtual void vertexAttribPointer(int index, int size, uint32_t type, bool normalized, int stride, intptr_t offset) {
    }
    virtual void uniform1i(int location, int value) {}
    virtual void uniform1f(int location, float value) {}
    virtual void uniform2f(int location, float x, float y) {}

    virtual void viewport(int x, int y, int width, int height) {}
    virtual void clear(uint32_t mask) {}
    virtual void drawArrays(uint32_t mode, int first, int count) {}
    virtual uint32_t getError() { return NO_ERROR; }

    // The compositor's side, around an OpenGL view's drawing callback. Before it: the stage picture
    // drawn so far goes into the framebuffer bound at that moment (and into the stage's framebuffer, so
    // that a view that draws nothing leaves the picture as it was). After it: when the callback drew
    // onto the stage's framebuffer, that framebuffer is read back into the picture. The picture may be
    // smaller than the stage by a whole factor (see Picture::scaleFor); it is stretched to the stage's
    // size on the way in and shrunk on the way back. GL's rows go upwards: the picture's top row is the
    // framebuffer's last.
    virtual void uploadStagePicture(const render::Surface& picture) {}
    virtual void readStagePicture(const render::Surface& picture) {}
};

}  // namespace platform::gl

#pragma once
#include <cstdint>

namespace platform::gl {

// A GL object name of one kind (framebuffer, texture, ...). A default-made handle is null: the
// absence of an object, which for a framebuffer binding means the stage's framebuffer.
template <class Kind>
struct GLObject {
    uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const GLObject&) const = default;
};

using GLFramebuffer = GLObject<struct FramebufferKind>;
using GLRenderbuffer = GLObject<struct RenderbufferKind>;
using GLTexture = GLObject<struct TextureKind>;
using GLBuffer = GLObject<struct BufferKind>;
using GLShader = GLObject<struct ShaderKind>;
using GLProgram = GLObject<struct ProgramKind>;

}  // namespace platform::gl

/*
 * Holds one process-wide binding, opened lazily by current(); a failed open yields the do-nothing
 * base class, so callers get a usable reference either way.
 */
#include "platform/gl/GL.h"

#include "platform/gl/EglGL.h"
#include "runtime/Trace.h"

namespace platform::gl {

namespace {
std::unique_ptr<GL>& slot() {
    static std::unique_ptr<GL> gl;
    return gl;
}
}  // namespace

GL& GL::current() {
    auto& gl = slot();
    if (!gl) gl = open("libEGL.so.1");
    return *gl;
}

std::unique_ptr<GL> GL::open(const std::string& eglLibrary) {
    std::string whyNot;
    if (auto egl = EglGL::open(eglLibrary, whyNot)) return egl;
    TRACE("OpenGL is not available (" + whyNot + "): OpenGL views draw nothing");
    return std::make_unique<GL>();
}

// Destroys the previous binding, so references taken earlier from current() dangle.
void GL::install(std::unique_ptr<GL> gl) { slot() = std::move(gl); }

bool GL::opened() { return slot() != nullptr; }

}  // namespace platform::gl

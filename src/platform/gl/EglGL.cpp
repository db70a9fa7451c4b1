/*
 * Runs desktop OpenGL without a window by loading EGL at run time and standing a framebuffer of
 * its own in for the screen. open() builds the context and the function table, and the constructor
 * then makes the stage framebuffer and a staging texture. Pictures travel from memory to staging
 * to the stage and back the same way, turned upside down in the blit because GL counts rows from
 * the bottom. Drawing calls mark the stage as drawn, so a read back happens only when there is
 * something new. The other methods pass straight to GL and need the context current on the calling
 * thread.
 */
#include "platform/gl/EglGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/render/Surface.h"

namespace platform::gl {

// GL entry points used, as (name without "gl", result, parameters).
#define BRINDLE_GL_CALLS(X)                                                                              \
    X(GenFramebuffers, void, GLsizei, GLuint*)                                                           \
    X(BindFramebuffer, void, GLenum, GLuint)                                                             \
    X(CheckFramebufferStatus, GLenum, GLenum)                                                            \
    X(FramebufferTexture2D, void, GLenum, GLenum, GLenum, GLuint, GLint)                                 \
    X(FramebufferRenderbuffer, void, GLenum, GLenum, GLenum, GLuint)                                     \
    X(BlitFramebuffer, void, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) \
    X(GenRenderbuffers, void, GLsizei, GLuint*)                                                          \
    X(BindRenderbuffer, void, GLenum, GLuint)                                                            \
    X(RenderbufferStorage, void, GLenum, GLenum, GLsizei, GLsizei)                                       \
    X(DeleteRenderbuffers, void, GLsizei, const GLuint*)                                                 \
    X(GenTextures, void, GLsizei, GLuint*)                                                               \
    X(BindTexture, void, GLenum, GLuint)                                                                 \
    X(TexImage2D, void, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)      \
    X(TexSubImage2D, void, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)   \
    X(TexParameteri, void, GLenum, GLenum, GLint)                                                        \
    X(DeleteTextures, void, GLsizei, const GLuint*)                                                      \
    X(ActiveTexture, void, GLenum)                                                                       \
    X(Enable, void, GLenum)                                                                              \
    X(Disable, void, GLenum)                                                                             \
    X(GenBuffers, void, GLsizei, GLuint*)                                                                \
    X(BindBuffer, void, GLenum, GLuint)                                                                  \
    X(BufferData, void, GLenum, GLsizeiptr, const void*, GLenum)                                         \
    X(CreateShader, GLuint, GLenum)                                                                      \
    X(ShaderSource, void, GLuint, GLsizei, const GLchar* const*, const GLint*)                           \
    X(CompileShader, void, GLuint)                                                                       \
    X(GetShaderiv, void, GLuint, GLenum, GLint*)                                                         \
    X(GetShaderInfoLog, void, GLuint, GLsizei, GLsizei*, GLchar*)                                        \
    X(DeleteShader, void, GLuint)                                                                        \
    X(CreateProgram, GLuint, void)                                                                       \
    X(AttachShader, void, GLuint, GLuint)                                                                \
    X(LinkProgram, void, GLuint)                                                                         \
    X(GetProgramiv, void, GLuint, GLenum, GLint*)                                                        \
    X(GetProgramInfoLog, void, GLuint, GLsizei, GLsizei*, GLchar*)                                       \
    X(UseProgram, void, GLuint)                                                                          \
    X(GetAttribLocation, GLint, GLuint, const GLchar*)                                                   \
    X(GetUniformLocation, GLint, GLuint, const GLchar*)                                                  \
    X(EnableVertexAttribArray, void, GLuint)                                                             \
    X(DisableVertexAttribArray, void, GLuint)                                                            \
    X(VertexAttribPointer, void, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*)                 \
    X(Uniform1i, void, GLint, GLint)                                                                     \
    X(Uniform1f, void, GLint, GLfloat)                                                                   \
    X(Uniform2f, void, GLint, GLfloat, GLfloat)                                                          \
    X(Viewport, void, GLint, GLint, GLsizei, GLsizei)                                                    \
    X(Clear, void, GLbitfield)                                                                           \
    X(DrawArrays, void, GLenum, GLint, GLsizei)                                                          \
    X(GetError, GLenum, void)                                                                            \
    X(GetIntegerv, void, GLenum, GLint*)                                                                 \
    X(PixelStorei, void, GLenum, GLint)                                                                  \
    X(ReadPixels, void, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)

// Holds the GL and EGL function pointers together with the context they belong to, so that
// destroying this object also destroys the context. open() fills it step by step, and a
// half-filled one can be destroyed at any point.
struct EglGL::Api {
#define BRINDLE_GL_POINTER(name, result, ...) result (*name)(__VA_ARGS__) = nullptr;
    // Expands the call list into one null pointer per GL function; open() expands the same list to
    // load them, so a new entry point needs adding in one place only.
    BRINDLE_GL_CALLS(BRINDLE_GL_POINTER)
#undef BRINDLE_GL_POINTER

    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLRELEASETHREADPROC releaseThread = nullptr;
    PFNEGLGETCURRENTCONTEXTPROC currentContext = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    // Stays EGL_NO_CONTEXT until open() has created a context, which is how the destructor knows
    // whether there is anything to release.
    EGLContext context = EGL_NO_CONTEXT;

    // The object bound at a binding point.
    GLuint bound(GLenum binding) const {
        // Starts at 0, the name GL uses for no object, so a query that fails to write reads as
        // nothing bound.
        GLint value = 0;
        GetIntegerv(binding, &value);
        return static_cast<GLuint>(value);
    }
    // A shader's or a program's info log, without the terminating NUL.
    std::string infoLog(GLuint id, void (*getiv)(GLuint, GLenum, GLint*),
                        void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) const {
        GLint length = 0;
        getiv(id, GL_INFO_LOG_LENGTH, &length);
        // GL's length includes the terminating NUL and is 0 when there is no log; at least one
        // byte is kept so that getLog has room for the NUL.
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        GLsizei written = 0;
        getLog(id, static_cast<GLsizei>(log.size()), &written, log.data());
        // The written count leaves out the NUL, so resizing to it drops the terminator. The clamp
        // keeps an unexpected count within the buffer.
        log.resize(static_cast<size_t>(std::clamp<GLsizei>(written, 0, static_cast<GLsizei>(log.size()))));
        return log;
    }

    // The context is let go; the display stays initialised and the library loaded, because other
    // bindings of this process may still use them, and a driver unloaded at run time takes its
    // allocations' owners with it.
    ~Api() {
        // When open() gives up early the EGL pointers may still be null, so nothing may be called
        // through them without a context.
        if (context == EGL_NO_CONTEXT) return;
        // EGL puts off destroying a context that is still current, so it is released first. If
        // another context is current on this thread, that one is left alone.
        if (currentContext() == context) {
            makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            releaseThread();
        }
        destroyContext(display, context);
    }
};

namespace {

// Formats EGL error codes the way the EGL headers write them: 12297 becomes 0x3009.
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Looks for a whole word in a space-separated extension list. A plain substring search would
// accept EGL_KHR_foo inside EGL_KHR_foo_bar; here the match must start the list or follow a space,
// and end at a space or the end of the list. A null list, which EGL returns when a query fails,
// contains no word.
bool hasWord(const char* list, const char* word) {
    if (!list) return false;
    const size_t n = std::strlen(word);
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace

// Works in a fixed order: load the library, find the EGL functions, choose and initialise a
// display, create the context, make it current, then load the GL functions. The first step that
// fails puts its reason in whyNot and returns null; on success whyNot is left untouched.
std::unique_ptr<EglGL> EglGL::open(const std::string& eglLibrary, std::string& whyNot) {
    // Never closed again: see Api's destructor.
    void* library = dlopen(eglLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        whyNot = error ? error : "cannot load " + eglLibrary;
        return nullptr;
    }
    // This one function has to come from dlsym, since it is the means of finding the others.
    auto proc = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
    if (!proc) {
        whyNot = eglLibrary + " has no eglGetProcAddress";
        return nullptr;
    }
    // Prefers the library's exported symbol and falls back on eglGetProcAddress, because EGL
    // versions before 1.5 need not return core functions from eglGetProcAddress.
    auto egl = [&](const char* name) {
        void* f = dlsym(library, name);
        return f ? f : reinterpret_cast<void*>(proc(name));
    };
    auto queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(egl("eglQueryString"));
    auto getDisplay = reinterpret_cast<PFNEGLGETDISPLAYPROC>(egl("eglGetDisplay"));
    auto initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(egl("eglInitialize"));
    auto bindApi = reinterpret_cast<PFNEGLBINDAPIPROC>(egl("eglBindAPI"));
    auto createContext = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(egl("eglCreateContext"));
    auto getError = reinterpret_cast<PFNEGLGETERRORPROC>(egl("eglGetError"));
    // Created before the context so that each later early return cleans up through Api's
    // destructor.
    auto api = std::make_unique<Api>();
    api->makeCurrent = reinterpret_cast<PFNEGLMAKECURRENTPROC>(egl("eglMakeCurrent"));
    api->destroyContext = reinterpret_cast<PFNEGLDESTROYCONTEXTPROC>(egl("eglDestroyContext"));
    api->releaseThread = reinterpret_cast<PFNEGLRELEASETHREADPROC>(egl("eglReleaseThread"));
    api->currentContext = reinterpret_cast<PFNEGLGETCURRENTCONTEXTPROC>(egl("eglGetCurrentContext"));
    // Checked together before the first use, so the code below can call these pointers without
    // further tests.
    if (!queryString || !getDisplay || !initialize || !bindApi || !createContext || !getError || !api->makeCurrent ||
        !api->destroyContext || !api->releaseThread || !api->currentContext) {
        whyNot = eglLibrary + " lacks EGL 1.4 entry points";
        return nullptr;
    }

    // Mesa's surfaceless platform needs neither a display server nor a GPU.
    EGLDisplay display = EGL_NO_DISPLAY;
    // A non-null pointer from eglGetProcAddress does not prove that the extension is supported, so
    // the client extension list, queried without a display, is consulted as well.
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(proc("eglGetPlatformDisplayEXT"));
    if (platformDisplay && hasWord(queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
        display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Used when the surfaceless platform is not offered or yields no display.
    if (display == EGL_NO_DISPLAY) display = getDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor)) {
        whyNot = "no EGL display (EGL error " + hex(static_cast<unsigned>(getError())) + ")";
        return nullptr;
    }
    // Both extensions are needed: the first allows makeCurrent with EGL_NO_SURFACE, the second
    // allows createContext with EGL_NO_CONFIG_KHR.
    if (!hasWord(queryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        !hasWord(queryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
        whyNot = "the EGL display cannot make a context without a surface";
        return nullptr;
    }
    // Must come before createContext, which makes a context for the API bound at that time; EGL's
    // initial choice is OpenGL ES.
    if (!bindApi(EGL_OPENGL_API)) {
        whyNot = "the EGL display has no desktop OpenGL";
        return nullptr;
    }
    // The compatibility profile: shaders without a version line, attribute and varying qualifiers,
    // texturing enabled with enable(TEXTURE_2D).
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    // Stored ahead of the context because the destructor needs the display as soon as a context
    // exists.
    api->display = display;
    api->context = createContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (api->context == EGL_NO_CONTEXT) {
        whyNot = "no OpenGL context (EGL error " + hex(static_cast<unsigned>(getError())) + ")";
        return nullptr;
    }
    // The GL functions are loaded and called only after this, since GL calls act on the context
    // that is current on the calling thread.
    if (!api->makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, api->context)) {
        whyNot = "the OpenGL context cannot be made current (EGL error " + hex(static_cast<unsigned>(getError())) + ")";
        return nullptr;
    }
// A single missing function makes open() fail, so the methods of the class can call through the
// table without null checks. Returning here also destroys the context, as api still owns it.
#define BRINDLE_GL_LOAD(name, result, ...)                               \
    api->name = reinterpret_cast<decltype(api->name)>(proc("gl" #name)); \
    if (!api->name) {                                                    \
        whyNot = "no gl" #name " in the OpenGL context";                 \
        return nullptr;                                                  \
    }
    BRINDLE_GL_CALLS(BRINDLE_GL_LOAD)
#undef BRINDLE_GL_LOAD
    return std::unique_ptr<EglGL>(new EglGL(std::move(api)));
}

// Expects the context to be current already. It leaves the stage framebuffer bound for both
// drawing and reading, in the place a window's default framebuffer would take.
EglGL::EglGL(std::unique_ptr<Api> api) : api_(std::move(api)) {
    api_->GenFramebuffers(1, &stageFramebuffer_);
    api_->GenRenderbuffers(1, &stageRenderbuffer_);
    // Runs before the attachment below because a generated renderbuffer name becomes an object
    // only when first bound, which happens in here.
    fitStageFramebuffer();
    api_->BindFramebuffer(GL_FRAMEBUFFER, stageFramebuffer_);
    api_->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, stageRenderbuffer_);
    api_->GenFramebuffers(1, &stagingFramebuffer_);
    // The staging texture gets its size and its attachment later, in fitStaging, when the first
    // picture is known.
    api_->GenTextures(1, &stagingTexture_);
}

// Destroying api_ destroys the context, and the GL objects go with it because the context shares
// them with no other. The definition has to stand where Api is a complete type.
EglGL::~EglGL() = default;

// Brings the stage renderbuffer to the current stage size and does nothing when the size is
// unchanged. New storage has undefined contents, so a resize loses the old picture; the attachment
// to the framebuffer stays valid, because the renderbuffer keeps its name.
void EglGL::fitStageFramebuffer() {
    auto* stage = Lib::stage();
    // A missing stage or a size of 0 becomes 1 by 1, so the framebuffer still has an attachment of
    // non-zero size.
    const int width = std::max(1, stage ? stage->get_stageWidth() : 0);
    const int height = std::max(1, stage ? stage->get_stageHeight() : 0);
    if (width == stageWidth_ && height == stageHeight_) return;
    stageWidth_ = width;
    stageHeight_ = height;
    // The caller's binding is saved here and put back below, so that a resize in the middle of its
    // drawing does not disturb its state.
    const GLuint renderbuffer = api_->bound(GL_RENDERBUFFER_BINDING);
    api_->BindRenderbuffer(GL_RENDERBUFFER, stageRenderbuffer_);
    // No alpha: the stage picture is opaque, and what is read back stays so.
    api_->RenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    api_->BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
}

// Sizes the staging texture to the picture exactly, which lets pixels be copied one to one between
// memory and staging; any scaling is left to the blits. The texture and draw framebuffer bindings
// are restored before returning.
void EglGL::fitStaging(int width, int height) {
    if (width == stagingWidth_ && height == stagingHeight_) return;
    stagingWidth_ = width;
    stagingHeight_ = height;
    const GLuint texture = api_->bound(GL_TEXTURE_BINDING_2D);
    const GLuint draw = api_->bound(GL_DRAW_FRAMEBUFFER_BINDING);
    api_->BindTexture(GL_TEXTURE_2D, stagingTexture_);
    // The null pointer allocates storage without filling it; uploadStagePicture or the blit in
    // readStagePicture supplies the pixels.
    api_->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    api_->BindTexture(GL_TEXTURE_2D, texture);
    api_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, stagingFramebuffer_);
    api_->FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, stagingTexture_, 0);
    api_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
}

// Asks GL for the binding instead of tracking it, so it stays right whichever method bound the
// framebuffer last.
bool EglGL::drawingOnStage() { return api_->bound(GL_DRAW_FRAMEBUFFER_BINDING) == stageFramebuffer_; }

// Changes both the read and the draw framebuffer binding and does not restore them; that is left
// to the caller.
void EglGL::blitStagingTo(uint32_t framebuffer) {
    api_->BindFramebuffer(GL_READ_FRAMEBUFFER, stagingFramebuffer_);
    api_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // The destination's y range runs from stageHeight_ down to 0, which flips the picture: with a
    // height of 600 on both sides, staging row 0, the picture's top, lands in row 599, GL's top.
    // When the sizes differ the picture is scaled to the stage size, taking the nearest pixel.
    api_->BlitFramebuffer(0, 0, stagingWidth_, stagingHeight_, 0, stageHeight_, stageWidth_, 0, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
}

// Copies a picture from memory into the staging texture, then blits it to the bound draw
// framebuffer and to the stage. The caller's texture and framebuffer bindings are back in place at
// the end.
void EglGL::uploadStagePicture(const render::Surface& picture) {
    if (!picture.valid()) return;
    fitStageFramebuffer();
    fitStaging(picture.width, picture.height);
    // Saved after the two fit calls, which restore whatever they bind, so these are the caller's
    // own bindings.
    const GLuint texture = api_->bound(GL_TEXTURE_BINDING_2D);
    const GLuint read = api_->bound(GL_READ_FRAMEBUFFER_BINDING);
    const GLuint draw = api_->bound(GL_DRAW_FRAMEBUFFER_BINDING);
    api_->BindTexture(GL_TEXTURE_2D, stagingTexture_);
    // GL counts the row length in pixels, so stride is used as pixels here. It lets rows be longer
    // than width: with width 100 and stride 128, GL skips 28 pixels after each row.
    api_->PixelStorei(GL_UNPACK_ROW_LENGTH, picture.stride);
    // 0xAARRGGBB words are B, G, R, A bytes on a little-endian machine and the same words everywhere
    // with this packed type.
    api_->TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                        picture.pixels);
    // 0 is GL's default, meaning rows as long as the image; left at the stride, it would skew
    // later texImage2D uploads.
    api_->PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    api_->BindTexture(GL_TEXTURE_2D, texture);
    blitStagingTo(draw);
    // The stage gets the picture even while the caller draws into another framebuffer; the test
    // avoids blitting twice to the same one.
    if (draw != stageFramebuffer_) blitStagingTo(stageFramebuffer_);
    api_->BindFramebuffer(GL_READ_FRAMEBUFFER, read);
    api_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    // The stage now shows what the picture in memory holds, so there is nothing to read back until
    // the next clear or draw on it.
    stageDrawn_ = false;
}

// The reverse path: stage to staging with a flip, then staging to the picture's pixels. It returns
// at once if nothing was drawn on the stage since the last upload or read, leaving the pixels as
// they are. The Surface is const, but the memory its pixels pointer refers to is written.
void EglGL::readStagePicture(const render::Surface& picture) {
    if (!stageDrawn_ || !picture.valid()) return;
    stageDrawn_ = false;
    fitStaging(picture.width, picture.height);
    const GLuint read = api_->bound(GL_READ_FRAMEBUFFER_BINDING);
    const GLuint draw = api_->bound(GL_DRAW_FRAMEBUFFER_BINDING);
    api_->BindFramebuffer(GL_READ_FRAMEBUFFER, stageFramebuffer_);
    api_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, stagingFramebuffer_);
    // Flips the rows the other way, so that staging row 0 holds the stage's top row and
    // ReadPixels, which starts at row 0, delivers the picture top first.
    api_->BlitFramebuffer(0, 0, stageWidth_, stageHeight_, 0, stagingHeight_, stagingWidth_, 0, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    // ReadPixels takes from the read framebuffer, so staging changes from the blit's target to the
    // source.
    api_->BindFramebuffer(GL_READ_FRAMEBUFFER, stagingFramebuffer_);
    // The counterpart of the unpack setting in uploadStagePicture: rows are written stride pixels
    // apart, and the default is restored afterwards.
    api_->PixelStorei(GL_PACK_ROW_LENGTH, picture.stride);
    api_->ReadPixels(0, 0, picture.width, picture.height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, picture.pixels);
    api_->PixelStorei(GL_PACK_ROW_LENGTH, 0);
    api_->BindFramebuffer(GL_READ_FRAMEBUFFER, read);
    api_->BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
}

GLFramebuffer EglGL::createFramebuffer() {
    GLFramebuffer f;
    api_->GenFramebuffers(1, &f.id);
    return f;
}

// A handle that tests false stands for the stage, as framebuffer 0 stands for the window in an
// ordinary context. The size is checked at this moment, so a stage resized since the last bind
// gets storage that fits.
void EglGL::bindFramebuffer(uint32_t target, GLFramebuffer framebuffer) {
    if (!framebuffer) fitStageFramebuffer();
    api_->BindFramebuffer(target, framebuffer ? framebuffer.id : stageFramebuffer_);
}

uint32_t EglGL::checkFramebufferStatus(uint32_t target) { return api_->CheckFramebufferStatus(target); }

void EglGL::framebufferTexture2D(uint32_t target, uint32_t attachment, uint32_t textureTarget, GLTexture texture,
                                 int level) {
    api_->FramebufferTexture2D(target, attachment, textureTarget, texture.id, level);
}

void EglGL::framebufferRenderbuffer(uint32_t target, uint32_t attachment, uint32_t renderbufferTarget,
                                    GLRenderbuffer renderbuffer) {
    api_->FramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer.id);
}

GLRenderbuffer EglGL::createRenderbuffer() {
    GLRenderbuffer r;
    api_->GenRenderbuffers(1, &r.id);
    return r;
}

void EglGL::bindRenderbuffer(uint32_t target, GLRenderbuffer renderbuffer) {
    api_->BindRenderbuffer(target, renderbuffer.id);
}

void EglGL::renderbufferStorage(uint32_t target, uint32_t internalFormat, int width, int height) {
    api_->RenderbufferStorage(target, internalFormat, width, height);
}

// Only this copy of the handle is passed in, so copies held by the caller still carry the deleted
// id.
void EglGL::deleteRenderbuffer(GLRenderbuffer renderbuffer) { api_->DeleteRenderbuffers(1, &renderbuffer.id); }

GLTexture EglGL::createTexture() {
    GLTexture t;
    api_->GenTextures(1, &t.id);
    return t;
}

void EglGL::bindTexture(uint32_t target, GLTexture texture) { api_->BindTexture(target, texture.id); }

void EglGL::texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                       uint32_t format, uint32_t type, const void* pixels) {
    api_->TexImage2D(target, level, static_cast<GLint>(internalFormat), width, height, border, format, type, pixels);
}

void EglGL::texParameteri(uint32_t target, uint32_t name, int value) { api_->TexParameteri(target, name, value); }

void EglGL::deleteTexture(GLTexture texture) { api_->DeleteTextures(1, &texture.id); }

void EglGL::activeTexture(uint32_t unit) { api_->ActiveTexture(unit); }

void EglGL::enable(uint32_t capability) { api_->Enable(capability); }

void EglGL::disable(uint32_t capability) { api_->Disable(capability); }

GLBuffer EglGL::createBuffer() {
    GLBuffer b;
    api_->GenBuffers(1, &b.id);
    return b;
}

void EglGL::bindBuffer(uint32_t target, GLBuffer buffer) { api_->BindBuffer(target, buffer.id); }

// GL wants the size in bytes: a span of 6 floats gives 24.
void EglGL::bufferData(uint32_t target, std::span<const float> data, uint32_t usage) {
    api_->BufferData(target, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), usage);
}

GLShader EglGL::createShader(uint32_t type) { return GLShader{api_->CreateShader(type)}; }

// Passes the length explicitly, so GL does not search for a NUL. GL copies the text during the
// call, so source need not outlive it.
void EglGL::shaderSource(GLShader shader, const std::string& source) {
    const GLchar* text = source.c_str();
    const GLint length = static_cast<GLint>(source.size());
    api_->ShaderSource(shader.id, 1, &text, &length);
}

void EglGL::compileShader(GLShader shader) { api_->CompileShader(shader.id); }

// Stays 0 if GL rejects the query, which reads as false for a compile status.
int EglGL::getShaderParameter(GLShader shader, uint32_t name) {
    GLint value = 0;
    api_->GetShaderiv(shader.id, name, &value);
    return value;
}

// Shaders and programs have separate GL getters of the same shape, so the shared infoLog is handed
// the matching pair.
std::string EglGL::getShaderInfoLog(GLShader shader) {
    return api_->infoLog(shader.id, api_->GetShaderiv, api_->GetShaderInfoLog);
}

void EglGL::deleteShader(GLShader shader) { api_->DeleteShader(shader.id); }

GLProgram EglGL::createProgram() { return GLProgram{api_->CreateProgram()}; }

void EglGL::attachShader(GLProgram program, GLShader shader) { api_->AttachShader(program.id, shader.id); }

void EglGL::linkProgram(GLProgram program) { api_->LinkProgram(program.id); }

int EglGL::getProgramParameter(GLProgram program, uint32_t name) {
    GLint value = 0;
    api_->GetProgramiv(program.id, name, &value);
    return value;
}

std::string EglGL::getProgramInfoLog(GLProgram program) {
    return api_->infoLog(program.id, api_->GetProgramiv, api_->GetProgramInfoLog);
}

void EglGL::useProgram(GLProgram program) { api_->UseProgram(program.id); }

// Gives -1 when the linked program has no active attribute of that name, which includes one the
// compiler removed as unused.
int EglGL::getAttribLocation(GLProgram program, const std::string& name) {
    return api_->GetAttribLocation(program.id, name.c_str());
}

// Also -1 for an inactive name, but GL silently ignores uniform writes to -1, so the uniform
// methods need no check.
int EglGL::getUniformLocation(GLProgram program, const std::string& name) {
    return api_->GetUniformLocation(program.id, name.c_str());
}

// A location of -1 becomes GL's largest index, which GL refuses (INVALID_VALUE) as it would from any
// binding that passes the number on.
void EglGL::enableVertexAttribArray(int index) { api_->EnableVertexAttribArray(static_cast<GLuint>(index)); }

void EglGL::disableVertexAttribArray(int index) { api_->DisableVertexAttribArray(static_cast<GLuint>(index)); }

// The offset counts bytes from the start of the buffer bound to GL_ARRAY_BUFFER at the time of
// this call; GL takes it in the form of a pointer. The buffer must therefore be bound first.
void EglGL::vertexAttribPointer(int index, int size, uint32_t type, bool normalized, int stride, intptr_t offset) {
    api_->VertexAttribPointer(static_cast<GLuint>(index), size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
}

void EglGL::uniform1i(int location, int value) { api_->Uniform1i(location, value); }

void EglGL::uniform1f(int location, float value) { api_->Uniform1f(location, value); }

void EglGL::uniform2f(int location, float x, float y) { api_->Uniform2f(location, x, y); }

void EglGL::viewport(int x, int y, int width, int height) { api_->Viewport(x, y, width, height); }

// Marks the stage as drawn only if it is the current target, so clearing an offscreen framebuffer
// causes no read back.
void EglGL::clear(uint32_t mask) {
    if (drawingOnStage()) stageDrawn_ = true;
    api_->Clear(mask);
}

// Sets the same mark as clear(); another drawing method added here would need it too, or
// readStagePicture would miss its output.
void EglGL::drawArrays(uint32_t mode, int first, int count) {
    if (drawingOnStage()) stageDrawn_ = true;
    api_->DrawArrays(mode, first, count);
}

uint32_t EglGL::getError() { return api_->GetError(); }

}  // namespace platform::gl

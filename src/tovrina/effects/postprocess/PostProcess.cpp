/*
 * Collects drawing in an offscreen framebuffer, then draws the resulting texture as two triangles
 * through a fragment shader loaded from the assets. capture binds and clears that framebuffer, so
 * what is drawn next lands in its texture; render then sends the texture to the target chosen by
 * set_to, which is the default framebuffer or another effect's. rebuild replaces the texture and
 * the depth buffer at the stage's current size, while the framebuffer itself stays the same. The
 * time summed by update and the values stored by setUniform reach the shader only in render.
 */
#include "tovrina/effects/postprocess/PostProcess.h"

#include <vector>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/gl/GL.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace tovrina::effects::postprocess {

using platform::gl::GL;

const std::array<double, 24>& PostProcess::get_vertices() {
    static const std::array<double, 24> vertices = {
        -1, -1, 0, 0,  //
        1,  -1, 1, 0,  //
        -1, 1,  0, 1,  //
        1,  -1, 1, 0,  //
        1,  1,  1, 1,  //
        -1, 1,  0, 1,
    };
    return vertices;
}

PostProcess::PostProcess(const std::string& fragmentShader) {
    auto& gl = GL::current();
    framebuffer = gl.createFramebuffer();
    // The framebuffer must exist by now, because rebuild attaches the new texture and depth buffer
    // to it.
    rebuild();

    // rebuild has just bound the screen's framebuffer again: its status is the one read.
    const uint32_t status = gl.checkFramebufferStatus(GL::FRAMEBUFFER);
    switch (status) {
        case GL::FRAMEBUFFER_COMPLETE: break;
        case GL::FRAMEBUFFER_INCOMPLETE_ATTACHMENT: TRACE("FRAMEBUFFER_INCOMPLETE_ATTACHMENT"); break;
        case GL::FRAMEBUFFER_UNSUPPORTED: TRACE("GL_FRAMEBUFFER_UNSUPPORTED"); break;
        default: TRACE("Check frame buffer: " + std::to_string(status)); break;
    }

    buffer = gl.createBuffer();
    gl.bindBuffer(GL::ARRAY_BUFFER, buffer);
    std::array<float, 24> floats{};
    // The table holds doubles, but the attributes are read as GL::FLOAT, so the values are
    // narrowed before the upload.
    for (size_t i = 0; i < floats.size(); ++i) floats[i] = static_cast<float>(get_vertices()[i]);
    gl.bufferData(GL::ARRAY_BUFFER, floats, GL::STATIC_DRAW);
    gl.bindBuffer(GL::ARRAY_BUFFER, {});

    // A missing asset gives an empty source, never a null one.
    const std::string fragment = platform::assets::Assets::getText(fragmentShader).value_or("");
    postProcessShader = std::make_unique<Shader>(
        std::vector<Shader::Source>{{std::string(PASS_VERTEX_SHADER), false}, {fragment, true}});

    imageUniform = postProcessShader->uniform("uImage0");
    timeUniform = postProcessShader->uniform("uTime");
    resolutionUniform = postProcessShader->uniform("uResolution");
    vertexSlot = postProcessShader->attribute("aVertex");
    texCoordSlot = postProcessShader->attribute("aTexCoord");
}

// Leaves the framebuffer bound on return: draws go to the texture until another framebuffer is
// bound, as render does.
void PostProcess::capture() {
    auto& gl = GL::current();
    gl.bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
    gl.clear(GL::COLOR_BUFFER_BIT | GL::DEPTH_BUFFER_BIT);
}

void PostProcess::render(const platform::geom::Rectangle&) const {
    auto& gl = GL::current();
    gl.bindFramebuffer(GL::FRAMEBUFFER, renderTo);
    gl.viewport(0, 0, screenWidth, screenHeight);

    postProcessShader->bind();
    gl.enableVertexAttribArray(vertexSlot);
    gl.enableVertexAttribArray(texCoordSlot);

    gl.activeTexture(GL::TEXTURE0);
    gl.bindTexture(GL::TEXTURE_2D, texture);
    gl.enable(GL::TEXTURE_2D);

    gl.bindBuffer(GL::ARRAY_BUFFER, buffer);
    // Each vertex is four 4-byte floats, hence the stride of 16; the texture coordinates follow
    // two position floats, hence the offset of 8.
    gl.vertexAttribPointer(vertexSlot, 2, GL::FLOAT, false, 16, 0);
    gl.vertexAttribPointer(texCoordSlot, 2, GL::FLOAT, false, 16, 8);

    // The sampler takes the number of a texture unit, not a texture: 0 matches TEXTURE0 above.
    gl.uniform1i(imageUniform, 0);
    gl.uniform1f(timeUniform, static_cast<float>(time));
    gl.uniform2f(resolutionUniform, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    // glUniform calls act on the program in use, so stored values are uploaded here, after the
    // bind.
    for (const auto& [name, uniform] : uniforms) gl.uniform1f(uniform.id, static_cast<float>(uniform.value));

    gl.drawArrays(GL::TRIANGLES, 0, 6);

    gl.bindBuffer(GL::ARRAY_BUFFER, {});
    gl.disable(GL::TEXTURE_2D);
    gl.bindTexture(GL::TEXTURE_2D, {});
    gl.disableVertexAttribArray(vertexSlot);
    gl.disableVertexAttribArray(texCoordSlot);
    gl.useProgram({});
    // Ends on the default framebuffer even when renderTo was another effect's; that effect's own
    // render binds its target itself.
    gl.bindFramebuffer(GL::FRAMEBUFFER, {});

    if (gl.getError() == GL::INVALID_FRAMEBUFFER_OPERATION) TRACE("INVALID_FRAMEBUFFER_OPERATION!!");
}

void PostProcess::update(double elapsed) { time += elapsed; }

void PostProcess::rebuild() {
    auto& gl = GL::current();
    // Must come first: both create methods attach to whichever framebuffer is bound.
    gl.bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
    if (texture) gl.deleteTexture(texture);
    if (renderbuffer) gl.deleteRenderbuffer(renderbuffer);
    auto* stage = platform::Lib::stage();
    screenWidth = stage ? stage->get_stageWidth() : 0;
    // Without a stage both sizes are 0. They are kept because render uses them for the viewport
    // and uResolution.
    screenHeight = stage ? stage->get_stageHeight() : 0;
    createTexture(screenWidth, screenHeight);
    createRenderbuffer(screenWidth, screenHeight);
    gl.bindFramebuffer(GL::FRAMEBUFFER, {});
}

void PostProcess::createTexture(int width, int height) {
    auto& gl = GL::current();
    texture = gl.createTexture();
    gl.bindTexture(GL::TEXTURE_2D, texture);
    // A null pointer allocates storage without filling it; the contents come from drawing.
    gl.texImage2D(GL::TEXTURE_2D, 0, GL::RGB, width, height, 0, GL::RGB, GL::UNSIGNED_BYTE, nullptr);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_S, GL::CLAMP_TO_EDGE);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_T, GL::CLAMP_TO_EDGE);
    // There is just level 0, and GL's default minifying filter expects mipmaps, without which the
    // texture would be incomplete.
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::LINEAR);
    gl.texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, GL::LINEAR);
    gl.framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, texture, 0);
}

void PostProcess::createRenderbuffer(int width, int height) {
    auto& gl = GL::current();
    renderbuffer = gl.createRenderbuffer();
    gl.bindRenderbuffer(GL::RENDERBUFFER, renderbuffer);
    // Same width and height as the colour texture, so both attachments cover the same pixels.
    gl.renderbufferStorage(GL::RENDERBUFFER, GL::DEPTH_COMPONENT16, width, height);
    gl.framebufferRenderbuffer(GL::FRAMEBUFFER, GL::DEPTH_ATTACHMENT, GL::RENDERBUFFER, renderbuffer);
}

// Keeps next's framebuffer, not next itself. Since rebuild never replaces a framebuffer, the link
// survives a resize. Null goes back to the default one.
PostProcess* PostProcess::set_to(PostProcess* next) {
    renderTo = next ? next->framebuffer : defaultFramebuffer;
    return next;
}

void PostProcess::setUniform(const std::string& name, double value) {
    if (auto known = uniforms.find(name); known != uniforms.end()) {
        known->second.value = value;
        return;
    }
    // Looked up once per name; later calls just change the value. GL gives -1 also for a uniform
    // the shader declares but doesn't use, and the throw leaves the map unchanged.
    const int id = postProcessShader->uniform(name);
    if (id == -1) throw runtime::Error("Uniform with name \"" + name + "\" could not be found.");
    uniforms.emplace(name, _PostProcess::Uniform(id, value));
}

}  // namespace tovrina::effects::postprocess

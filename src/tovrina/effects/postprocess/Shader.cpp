/*
 * Builds a GL program from a list of sources in the constructor, passing each one through compile
 * and linking at the end, then answers location look-ups and binding through the current GL
 * context.
 */
#include "tovrina/effects/postprocess/Shader.h"

#include "platform/gl/GL.h"
#include "runtime/Trace.h"

namespace tovrina::effects::postprocess {

using platform::gl::GL;

Shader::Shader(const std::vector<Source>& sources) {
    auto& gl = GL::current();
    program = gl.createProgram();
    for (const auto& source : sources) {
        auto shader = compile(source.src, source.fragment ? GL::FRAGMENT_SHADER : GL::VERTEX_SHADER);
        if (!shader) return;
        gl.attachShader(program, shader);
        // GL only marks an attached shader for deletion and frees it when the program lets go of
        // it, so the link below still has it.
        gl.deleteShader(shader);
    }
    gl.linkProgram(program);
    if (gl.getProgramParameter(program, GL::LINK_STATUS) == 0) {
        TRACE(gl.getProgramInfoLog(program));
        TRACE(std::string("VALIDATE_STATUS: ") +
              (gl.getProgramParameter(program, GL::VALIDATE_STATUS) != 0 ? "true" : "false"));
        TRACE("ERROR: " + std::to_string(gl.getError()));
    }
}

platform::gl::GLShader Shader::compile(const std::string& source, uint32_t type) {
    auto& gl = GL::current();
    auto shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    if (gl.getShaderParameter(shader, GL::COMPILE_STATUS) == 0) {
        TRACE(gl.getShaderInfoLog(shader));
        // The empty handle tests false, which makes the constructor return before it links.
        return {};
    }
    return shader;
}

int Shader::attribute(const std::string& name) const { return GL::current().getAttribLocation(program, name); }

int Shader::uniform(const std::string& name) const { return GL::current().getUniformLocation(program, name); }

void Shader::bind() const { GL::current().useProgram(program); }

}  // namespace tovrina::effects::postprocess

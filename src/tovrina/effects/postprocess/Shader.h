#pragma once
#include <string>
#include <vector>

#include "platform/gl/GLObject.h"

namespace tovrina::effects::postprocess {

// A GL program built from shader sources, compiled and linked at construction. Failures are written to
// the trace output and never raised: a source that does not compile stops the construction there (the
// program keeps what was attached and is not linked); a program that does not link is kept as it is.
class Shader {
public:
    // One source: its text, and whether it is a fragment shader (else a vertex shader).
    struct Source {
        std::string src;
        bool fragment = false;
    };

    explicit Shader(const std::vector<Source>& sources);

    platform::gl::GLProgram program;

    // A shader of the type compiled from the source, or null (its info log traced).
    static platform::gl::GLShader compile(const std::string& source, uint32_t type);
    // The program's location of an attribute or a uniform; -1 when it has none.
    int attribute(const std::string& name) const;
    int uniform(const std::string& name) const;
    // Makes the program the one in use.
    void bind() const;
};

}  // namespace tovrina::effects::postprocess

/*
 * Takes the place of a GL context and turns each call on it into a line of text, so tests can
 * compare whole sequences of calls. A call formats its arguments through the private helpers,
 * appends to the shared log and, where GL would answer, returns a value taken from the public
 * fields. Those fields must therefore be set before the code under test makes the call that reads
 * them. No GL state is modelled: bindings are not tracked, deleted objects are not forgotten, and
 * no pixel is drawn.
 */
#pragma once
// A stand-in for the GL binding: every call is written to a log, one line each, as
// "name(arguments)" with enumerations by name and null objects as "null", followed by " = result" for
// calls that answer. Objects are numbered from 1 per kind. The answers are set by the test: the
// framebuffer status, whether shaders compile and programs link, the error codes, the locations of
// names, the info logs.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/gl/GL.h"
#include "platform/render/Surface.h"

namespace postfxtest {

class RecordingGL : public platform::gl::GL {
public:
    // Grows until the test clears it. Clearing leaves the numbering alone, so the next texture
    // after texture 2 is still 3.
    std::vector<std::string> calls;
    uint32_t framebufferStatus = FRAMEBUFFER_COMPLETE;
    // One answer per shader kind, read when the status is asked and not when the shader is
    // compiled.
    bool vertexCompiles = true;
    bool fragmentCompiles = true;
    bool links = true;
    // getError answers these in order, then NO_ERROR.
    std::deque<uint32_t> errors;
    // Locations by name, the same for all programs. A name that is not listed answers -1, which is
    // how a test gets an unknown uniform.
    std::map<std::string, int> attributes{{"aVertex", 0}, {"aTexCoord", 1}};
    std::map<std::string, int> uniforms{{"uImage0", 0}, {"uTime", 1}, {"uResolution", 2}, {"uAmount", 3}};
    // Returned whenever a log is asked for, whichever shader or program it is and whether or not
    // it succeeded.
    std::string shaderLog = "0:1(1): error: syntax error";
    std::string programLog = "error: linking failed";
    // What the shaders were given and the last buffer's data.
    std::map<uint32_t, std::string> sources;
    std::vector<float> bufferContents;

    // The log from the first call whose text starts with `prefix` (empty when none).
    std::vector<std::string> from(const std::string& prefix) const {
        // rfind with position 0 tries the start of the string only, so it is a prefix test. The
        // result is a copy of everything from the match to the end, not just the matching calls,
        // and later calls do not change it.
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0) return {calls.begin() + static_cast<long>(i), calls.end()};
        return {};
    }

    // How many calls start with `prefix`.
    size_t count(const std::string& prefix) const {
        // Each comparison adds 0 or 1. A longer prefix narrows the count: "createShader" counts
        // both kinds, "createShader(FRAGMENT_SHADER)" only one.
        size_t n = 0;
        for (const auto& call : calls) n += call.rfind(prefix, 0) == 0;
        return n;
    }

    // Gives the name of an enumeration value, or its decimal number when the table has none. The
    // two clear bits are listed only in combination, so clearing colour alone would be logged as
    // "clear(16384)".
    static std::string name(uint32_t value) {
        static const std::map<uint32_t, std::string> names = {
            {TRIANGLES, "TRIANGLES"},
            {TEXTURE_2D, "TEXTURE_2D"},
            {UNSIGNED_BYTE, "UNSIGNED_BYTE"},
            {FLOAT, "FLOAT"},
            {RGB, "RGB"},
            {LINEAR, "LINEAR"},
            {TEXTURE_MAG_FILTER, "TEXTURE_MAG_FILTER"},
            {TEXTURE_MIN_FILTER, "TEXTURE_MIN_FILTER"},
            {TEXTURE_WRAP_S, "TEXTURE_WRAP_S"},
            {TEXTURE_WRAP_T, "TEXTURE_WRAP_T"},
            {CLAMP_TO_EDGE, "CLAMP_TO_EDGE"},
            {DEPTH_COMPONENT16, "DEPTH_COMPONENT16"},
            {TEXTURE0, "TEXTURE0"},
            {ARRAY_BUFFER, "ARRAY_BUFFER"},
            {STATIC_DRAW, "STATIC_DRAW"},
            {FRAGMENT_SHADER, "FRAGMENT_SHADER"},
            {VERTEX_SHADER, "VERTEX_SHADER"},
            {COMPILE_STATUS, "COMPILE_STATUS"},
            {LINK_STATUS, "LINK_STATUS"},
            {VALIDATE_STATUS, "VALIDATE_STATUS"},
            {COLOR_ATTACHMENT0, "COLOR_ATTACHMENT0"},
            {DEPTH_ATTACHMENT, "DEPTH_ATTACHMENT"},
            {FRAMEBUFFER, "FRAMEBUFFER"},
            {RENDERBUFFER, "RENDERBUFFER"},
            {COLOR_BUFFER_BIT | DEPTH_BUFFER_BIT, "COLOR_BUFFER_BIT|DEPTH_BUFFER_BIT"},
        };
        auto it = names.find(value);
        return it != names.end() ? it->second : std::to_string(value);
    }

    platform::gl::GLFramebuffer createFramebuffer() override { return {made("createFramebuffer()")}; }
    void bindFramebuffer(uint32_t target, platform::gl::GLFramebuffer f) override {
        log("bindFramebuffer(" + name(target) + ", " + id(f) + ")");
    }
    // The status is logged as a decimal number, so complete reads 36053.
    uint32_t checkFramebufferStatus(uint32_t target) override {
        log("checkFramebufferStatus(" + name(target) + ") = " + std::to_string(framebufferStatus));
        return framebufferStatus;
    }
    void framebufferTexture2D(uint32_t target, uint32_t attachment, uint32_t textureTarget, platform::gl::GLTexture t,
                              int level) override {
        log("framebufferTexture2D(" + name(target) + ", " + name(attachment) + ", " + name(textureTarget) + ", " +
            id(t) + ", " + std::to_string(level) + ")");
    }
    void framebufferRenderbuffer(uint32_t target, uint32_t attachment, uint32_t renderbufferTarget,
                                 platform::gl::GLRenderbuffer r) override {
        log("framebufferRenderbuffer(" + name(target) + ", " + name(attachment) + ", " + name(renderbufferTarget) +
            ", " + id(r) + ")");
    }
    platform::gl::GLRenderbuffer createRenderbuffer() override { return {made("createRenderbuffer()")}; }
    void bindRenderbuffer(uint32_t target, platform::gl::GLRenderbuffer r) override {
        log("bindRenderbuffer(" + name(target) + ", " + id(r) + ")");
    }
    void renderbufferStorage(uint32_t target, uint32_t format, int width, int height) override {
        log("renderbufferStorage(" + name(target) + ", " + name(format) + ", " + std::to_string(width) + ", " +
            std::to_string(height) + ")");
    }
    void deleteRenderbuffer(platform::gl::GLRenderbuffer r) override { log("deleteRenderbuffer(" + id(r) + ")"); }
    platform::gl::GLTexture createTexture() override { return {made("createTexture()")}; }
    void bindTexture(uint32_t target, platform::gl::GLTexture t) override {
        log("bindTexture(" + name(target) + ", " + id(t) + ")");
    }
    // The pixel pointer is never read; the line only says whether one was given. Null is how a
    // pass asks for storage without content.
    void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                    uint32_t format, uint32_t type, const void* pixels) override {
        log("texImage2D(" + name(target) + ", " + std::to_string(level) + ", " + name(internalFormat) + ", " +
            std::to_string(width) + ", " + std::to_string(height) + ", " + std::to_string(border) + ", " +
            name(format) + ", " + name(type) + ", " + (pixels ? "pixels" : "null") + ")");
    }
    // The value goes through name() because wrap modes and filters are enumerations themselves;
    // one the table lacks comes out as a number.
    void texParameteri(uint32_t target, uint32_t pname, int value) override {
        log("texParameteri(" + name(target) + ", " + name(pname) + ", " + name(static_cast<uint32_t>(value)) + ")");
    }
    void deleteTexture(platform::gl::GLTexture t) override { log("deleteTexture(" + id(t) + ")"); }
    void activeTexture(uint32_t unit) override { log("activeTexture(" + name(unit) + ")"); }
    void enable(uint32_t capability) override { log("enable(" + name(capability) + ")"); }
    void disable(uint32_t capability) override { log("disable(" + name(capability) + ")"); }
    platform::gl::GLBuffer createBuffer() override { return {made("createBuffer()")}; }
    void bindBuffer(uint32_t target, platform::gl::GLBuffer b) override {
        log("bindBuffer(" + name(target) + ", " + id(b) + ")");
    }
    // The data is copied because the span does not own it and the caller's array may be gone when
    // the test looks. Each upload replaces the one before.
    void bufferData(uint32_t target, std::span<const float> data, uint32_t usage) override {
        bufferContents.assign(data.begin(), data.end());
        log("bufferData(" + name(target) + ", " + std::to_string(data.size()) + " floats, " + name(usage) + ")");
    }
    platform::gl::GLShader createShader(uint32_t type) override {
        auto shader = made("createShader(" + name(type) + ")");
        // Later calls carry only the shader's number, so its kind is kept here for
        // getShaderParameter to choose the right answer.
        shaderTypes[shader] = type;
        return {shader};
    }
    void shaderSource(platform::gl::GLShader s, const std::string& source) override {
        // The text is kept apart from the log, which shows only the shader's number and so stays
        // short enough to compare. Setting a source again replaces the first.
        sources[s.id] = source;
        log("shaderSource(" + id(s) + ")");
    }
    void compileShader(platform::gl::GLShader s) override { log("compileShader(" + id(s) + ")"); }
    int getShaderParameter(platform::gl::GLShader s, uint32_t pname) override {
        // The parameter asked for plays no part: any of them gets the compile result, as 1 or 0.
        int ok = shaderTypes[s.id] == FRAGMENT_SHADER ? fragmentCompiles : vertexCompiles;
        return answer("getShaderParameter(" + id(s) + ", " + name(pname) + ")", ok);
    }
    std::string getShaderInfoLog(platform::gl::GLShader s) override {
        log("getShaderInfoLog(" + id(s) + ")");
        return shaderLog;
    }
    void deleteShader(platform::gl::GLShader s) override { log("deleteShader(" + id(s) + ")"); }
    platform::gl::GLProgram createProgram() override { return {made("createProgram()")}; }
    void attachShader(platform::gl::GLProgram p, platform::gl::GLShader s) override {
        log("attachShader(" + id(p) + ", " + id(s) + ")");
    }
    void linkProgram(platform::gl::GLProgram p) override { log("linkProgram(" + id(p) + ")"); }
    int getProgramParameter(platform::gl::GLProgram p, uint32_t pname) override {
        // Only LINK_STATUS can answer 1. Every other parameter, VALIDATE_STATUS among them,
        // answers 0 even when `links` is true.
        return answer("getProgramParameter(" + id(p) + ", " + name(pname) + ")", pname == LINK_STATUS && links);
    }
    std::string getProgramInfoLog(platform::gl::GLProgram p) override {
        log("getProgramInfoLog(" + id(p) + ")");
        return programLog;
    }
    void useProgram(platform::gl::GLProgram p) override { log("useProgram(" + id(p) + ")"); }
    int getAttribLocation(platform::gl::GLProgram p, const std::string& n) override {
        // The program is logged but not consulted, so locations are answered for an unlinked
        // program too.
        return answer("getAttribLocation(" + id(p) + ", " + n + ")", location(attributes, n));
    }
    int getUniformLocation(platform::gl::GLProgram p, const std::string& n) override {
        return answer("getUniformLocation(" + id(p) + ", " + n + ")", location(uniforms, n));
    }
    void enableVertexAttribArray(int index) override { log("enableVertexAttribArray(" + std::to_string(index) + ")"); }
    void disableVertexAttribArray(int index) override {
        log("disableVertexAttribArray(" + std::to_string(index) + ")");
    }
    // Stride and offset are logged in bytes, as GL takes them.
    void vertexAttribPointer(int index, int size, uint32_t type, bool normalized, int stride,
                             intptr_t offset) override {
        log("vertexAttribPointer(" + std::to_string(index) + ", " + std::to_string(size) + ", " + name(type) + ", " +
            (normalized ? "true" : "false") + ", " + std::to_string(stride) + ", " + std::to_string(offset) + ")");
    }
    void uniform1i(int location, int value) override {
        log("uniform1i(" + std::to_string(location) + ", " + std::to_string(value) + ")");
    }
    void uniform1f(int location, float value) override {
        log("uniform1f(" + std::to_string(location) + ", " + number(value) + ")");
    }
    void uniform2f(int location, float x, float y) override {
        log("uniform2f(" + std::to_string(location) + ", " + number(x) + ", " + number(y) + ")");
    }
    void viewport(int x, int y, int width, int height) override {
        log("viewport(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(width) + ", " +
            std::to_string(height) + ")");
    }
    void clear(uint32_t mask) override { log("clear(" + name(mask) + ")"); }
    void drawArrays(uint32_t mode, int first, int count) override {
        log("drawArrays(" + name(mode) + ", " + std::to_string(first) + ", " + std::to_string(count) + ")");
    }
    // Each call uses up one queued code, so a test queues as many as it expects to be read; after
    // that the answer is 0.
    uint32_t getError() override {
        uint32_t e = NO_ERROR;
        if (!errors.empty()) {
            e = errors.front();
            errors.pop_front();
        }
        log("getError() = " + std::to_string(e));
        return e;
    }
    // Only the size is recorded; the pixels are not looked at.
    void uploadStagePicture(const platform::render::Surface& picture) override {
        log("uploadStagePicture(" + std::to_string(picture.width) + "x" + std::to_string(picture.height) + ")");
    }
    void readStagePicture(const platform::render::Surface& picture) override {
        log("readStagePicture(" + std::to_string(picture.width) + "x" + std::to_string(picture.height) + ")");
    }

private:
    // The last number given out, keyed by the creating call's name without its arguments.
    std::map<std::string, uint32_t> counters;
    std::map<uint32_t, uint32_t> shaderTypes;

    void log(const std::string& line) { calls.push_back(line); }
    // Logs the call and its result in one line and hands the result on, so the log and the caller
    // cannot disagree.
    int answer(const std::string& call, int value) {
        log(call + " = " + std::to_string(value));
        return value;
    }
    uint32_t made(const std::string& call) {
        // Cutting at the parenthesis makes both shader kinds share one counter: the vertex shader
        // gets 1 and the fragment shader 2. A new counter starts at 0 and is raised before use, so
        // 0 is never given out.
        uint32_t next = ++counters[call.substr(0, call.find('('))];
        log(call + " = " + std::to_string(next));
        return next;
    }
    // A template because each kind of object has its own handle type; it needs only an `id` and a
    // conversion to bool that is false for the null object.
    template <class Object>
    static std::string id(Object o) {
        return o ? std::to_string(o.id) : "null";
    }
    // Answers -1 for a missing name, as GL does.
    static int location(const std::map<std::string, int>& table, const std::string& n) {
        auto it = table.find(n);
        return it != table.end() ? it->second : -1;
    }
    // "%g" drops trailing zeros and keeps six significant digits, so 480 is logged as "480" and
    // 0.25 as "0.25". A float such as 0.1f, widened to double here, still reads "0.1".
    static std::string number(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
};

}  // namespace postfxtest

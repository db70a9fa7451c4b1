// A pass against the recording GL stand-in: the calls it makes, in order, and the lines it traces for
// each status and error the GL side can answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/gl/GL.h"
#include "postfx/PostFxSupport.h"
#include "postfx/RecordingGL.h"
#include "runtime/Error.h"
#include "support/HeadlessGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/effects/postprocess/PostProcess.h"

namespace {

using platform::gl::GL;
using postfxtest::RecordingGL;
using postfxtest::Traced;
using tovrina::TovG;
using tovrina::effects::postprocess::PostProcess;
using Calls = std::vector<std::string>;

// A running game (240 × 256 on a 480 × 512 stage) with the recording GL in force.
struct PassCalls : testsupport::HeadlessGame {
    // Not owned: fresh() moves the object into GL::install, so this pointer has to be refetched
    // whenever another binding takes its place.
    RecordingGL* gl = nullptr;
    void SetUp() override {
        HeadlessGame::SetUp();
        postfxtest::registerShaders();
        fresh();
    }
    // A new stand-in in force, its objects numbered from 1 again.
    void fresh() {
        // The raw pointer is taken before the move, because `recording` is null afterwards. A new
        // object also brings back the default answers and an empty log, so nothing a test set
        // earlier carries over.
        auto recording = std::make_unique<RecordingGL>();
        gl = recording.get();
        GL::install(std::move(recording));
    }
    // The game and its passes go first, while the recording binding is still installed; `gl` must
    // not be used after the second call.
    void TearDown() override {
        HeadlessGame::TearDown();
        GL::install(nullptr);
    }
    // Builds a pass without adding it to the game, so the log holds only what the constructor
    // itself asked of GL.
    std::shared_ptr<PostProcess> pass(const std::string& shader = "postfx:identity.frag") {
        return std::make_shared<PostProcess>(shader);
    }
};

TEST_F(PassCalls, BuiltInVertexShaderAndQuadAreSentAsGiven) {
    const std::vector<std::string> lines = {"",
                                            "#ifdef GL_ES",
                                            "\tprecision mediump float;",
                                            "#endif",
                                            "",
                                            "attribute vec2 aVertex;",
                                            "attribute vec2 aTexCoord;",
                                            "varying vec2 vTexCoord;",
                                            "",
                                            "void main() {",
                                            "\tvTexCoord = aTexCoord;",
                                            "\tgl_Position = vec4(aVertex, 0.0, 1.0);",
                                            "}"};
    // Lines are joined with CRLF and there is none after the last. The 13 lines hold 190
    // characters and the 12 separators add 24, which gives the 214 checked below.
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\r\n" : "") + lines[i];
    EXPECT_EQ(PostProcess::PASS_VERTEX_SHADER, joined);
    EXPECT_EQ(PostProcess::PASS_VERTEX_SHADER.size(), 214u);

    // Six vertices of four numbers each: x, y, then the texture coordinate u, v. The two triangles
    // share the diagonal from (1, -1) to (-1, 1) and cover clip space from -1 to 1, with (-1, -1)
    // mapped to texture corner (0, 0) and (1, 1) to (1, 1).
    const std::vector<double> quad = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    const auto& vertices = PostProcess::get_vertices();
    EXPECT_EQ(std::vector<double>(vertices.begin(), vertices.end()), quad);

    pass();
    EXPECT_EQ(gl->bufferContents, std::vector<float>(quad.begin(), quad.end()));
    EXPECT_EQ(gl->sources[1], joined);
    EXPECT_EQ(gl->sources[2], postfxtest::shaderTexts().at("identity.frag"));
}

// The whole log is compared, so an added, missing or reordered call fails the test. Numbers run
// per kind of object, which is why the framebuffer, texture, renderbuffer, buffer and program are
// all 1 while the fragment shader, the second of its kind, is 2.
TEST_F(PassCalls, ConstructionCallsInOrder) {
    Traced traced;
    auto p = pass();
    const Calls expected = {
        "createFramebuffer() = 1",
        // rebuild
        "bindFramebuffer(FRAMEBUFFER, 1)",
        "createTexture() = 1",
        "bindTexture(TEXTURE_2D, 1)",
        "texImage2D(TEXTURE_2D, 0, RGB, 480, 512, 0, RGB, UNSIGNED_BYTE, null)",
        "texParameteri(TEXTURE_2D, TEXTURE_WRAP_S, CLAMP_TO_EDGE)",
        "texParameteri(TEXTURE_2D, TEXTURE_WRAP_T, CLAMP_TO_EDGE)",
        "texParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, LINEAR)",
        "texParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, LINEAR)",
        "framebufferTexture2D(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, 1, 0)",
        "createRenderbuffer() = 1",
        "bindRenderbuffer(RENDERBUFFER, 1)",
        "renderbufferStorage(RENDERBUFFER, DEPTH_COMPONENT16, 480, 512)",
        "framebufferRenderbuffer(FRAMEBUFFER, DEPTH_ATTACHMENT, RENDERBUFFER, 1)",
        "bindFramebuffer(FRAMEBUFFER, null)",
        // the screen's status
        "checkFramebufferStatus(FRAMEBUFFER) = 36053",
        // the quad
        "createBuffer() = 1",
        "bindBuffer(ARRAY_BUFFER, 1)",
        "bufferData(ARRAY_BUFFER, 24 floats, STATIC_DRAW)",
        "bindBuffer(ARRAY_BUFFER, null)",
        // the program
        "createProgram() = 1",
        "createShader(VERTEX_SHADER) = 1",
        "shaderSource(1)",
        "compileShader(1)",
        "getShaderParameter(1, COMPILE_STATUS) = 1",
        "attachShader(1, 1)",
        "deleteShader(1)",
        "createShader(FRAGMENT_SHADER) = 2",
        "shaderSource(2)",
        "compileShader(2)",
        "getShaderParameter(2, COMPILE_STATUS) = 1",
        "attachShader(1, 2)",
        "deleteShader(2)",
        "linkProgram(1)",
        "getProgramParameter(1, LINK_STATUS) = 1",
        // the standard locations
        "getUniformLocation(1, uImage0) = 0",
        "getUniformLocation(1, uTime) = 1",
        "getUniformLocation(1, uResolution) = 2",
        "getAttribLocation(1, aVertex) = 0",
        "getAttribLocation(1, aTexCoord) = 1",
    };
    EXPECT_EQ(gl->calls, expected);
    EXPECT_TRUE(traced.lines.empty());
    EXPECT_EQ(p->screenWidth, 480);
    EXPECT_EQ(p->screenHeight, 512);
    EXPECT_EQ(p->time, 0);
    EXPECT_FALSE(p->renderTo);
    EXPECT_FALSE(p->defaultFramebuffer);
    EXPECT_EQ(p->texCoordSlot, 1);
    EXPECT_EQ(p->resolutionUniform, 2);
}

// Statuses without a line of their own are traced in decimal: 0x8CD7 is 36055. The complete
// status, 0x8CD5 (36053), traces nothing.
TEST_F(PassCalls, ScreenFramebufferStatusTracesOneLineAndThePassIsStillBuilt) {
    const std::vector<std::pair<uint32_t, Calls>> cases = {
        {0x8CD5, {}},
        {0x8CD6, {"FRAMEBUFFER_INCOMPLETE_ATTACHMENT"}},
        {0x8CDD, {"GL_FRAMEBUFFER_UNSUPPORTED"}},
        {0x8CD7, {"Check frame buffer: 36055"}},
        {0, {"Check frame buffer: 0"}},
    };
    for (const auto& [status, lines] : cases) {
        fresh();
        gl->framebufferStatus = status;
        Traced traced;
        auto p = pass();
        EXPECT_EQ(traced.lines, lines) << status;
        // The aTexCoord lookup is the constructor's last call, so finding it at the end shows that
        // construction ran through whatever the status was.
        EXPECT_EQ(gl->calls.back(), "getAttribLocation(1, aTexCoord) = 1") << status;
        EXPECT_TRUE(p->buffer) << status;
    }
}

// With `links` false the constructor reads the program's log, its validate status and one error
// code, in that order, and traces a line for each. The single queued error is INVALID_OPERATION,
// 1282 in decimal. The five location lookups still follow, so the pass ends up built as usual.
TEST_F(PassCalls, LinkFailureTracesLogStatusAndErrorAndRaisesNothing) {
    gl->links = false;
    gl->errors = {GL::INVALID_OPERATION};
    Traced traced;
    std::shared_ptr<PostProcess> p;
    EXPECT_NO_THROW(p = pass());
    EXPECT_EQ(traced.lines, (Calls{"error: linking failed", "VALIDATE_STATUS: false", "ERROR: 1282"}));
    EXPECT_EQ(
        gl->from("linkProgram"),
        (Calls{"linkProgram(1)", "getProgramParameter(1, LINK_STATUS) = 0", "getProgramInfoLog(1)",
               "getProgramParameter(1, VALIDATE_STATUS) = 0", "getError() = 1282", "getUniformLocation(1, uImage0) = 0",
               "getUniformLocation(1, uTime) = 1", "getUniformLocation(1, uResolution) = 2",
               "getAttribLocation(1, aVertex) = 0", "getAttribLocation(1, aTexCoord) = 1"}));
}

// The vertex shader is compiled and attached before the fragment shader is created, so the two
// failures stop at different points. Either way the shader's log is the one line traced and the
// program is never linked.
TEST_F(PassCalls, CompileFailureStopsTheProgramUnlinked) {
    {
        gl->fragmentCompiles = false;
        Traced traced;
        pass();
        EXPECT_EQ(traced.lines, Calls{gl->shaderLog});
        // After the failed status come only the log and the location lookups: shader 2 is neither
        // attached nor deleted, and no link call appears.
        EXPECT_EQ(gl->from("getShaderParameter(2"),
                  (Calls{"getShaderParameter(2, COMPILE_STATUS) = 0", "getShaderInfoLog(2)",
                         "getUniformLocation(1, uImage0) = 0", "getUniformLocation(1, uTime) = 1",
                         "getUniformLocation(1, uResolution) = 2", "getAttribLocation(1, aVertex) = 0",
                         "getAttribLocation(1, aTexCoord) = 1"}));
        EXPECT_EQ(gl->count("attachShader"), 1u);  // the vertex shader only
        EXPECT_EQ(gl->count("linkProgram"), 0u);
    }
    {
        fresh();
        gl->vertexCompiles = false;
        Traced traced;
        pass();
        EXPECT_EQ(traced.lines, Calls{gl->shaderLog});
        // The failed vertex shader ends the work on the program before a fragment shader is even
        // created.
        EXPECT_EQ(gl->count("createShader(FRAGMENT_SHADER)"), 0u);
        EXPECT_EQ(gl->count("attachShader"), 0u);
        EXPECT_EQ(gl->count("linkProgram"), 0u);
    }
}

TEST_F(PassCalls, MissingShaderAssetCompilesAnEmptySource) {
    Traced traced;
    pass("postfx:no-such.frag");
    EXPECT_EQ(gl->sources[2], "");
    ASSERT_EQ(traced.lines.size(), 1u);  // the registry's own diagnostic
    EXPECT_NE(traced.lines[0].find("no-such.frag"), std::string::npos);
}

// The two passes get framebuffers 1 and 2, so after set_to the first one draws into framebuffer 2
// while sampling its own texture 1. The values set beforehand show up as uniforms: time 0.25 at
// location 1 and uAmount 0.5 at location 3.
TEST_F(PassCalls, RenderCallsInOrderAndTheFramebufferErrorLine) {
    auto p = pass(), next = pass();
    p->set_to(next.get());
    p->setUniform("uAmount", 0.5);
    p->update(0.25);
    // Drops the construction calls of both passes, so that the log holds this render alone.
    // Numbering is not reset, and `p` keeps the numbers it was given.
    gl->calls.clear();
    // The rectangle is empty, yet the viewport is the full 480 × 512: the size comes from the pass
    // and not from this argument.
    p->render(platform::geom::Rectangle());
    // A vertex is four floats, hence the stride of 16 bytes, with the texture coordinate 8 bytes
    // in, after x and y. Everything bound or enabled for the draw is undone after it, and the
    // error code is read last, once the framebuffer has been unbound.
    const Calls expected = {
        "bindFramebuffer(FRAMEBUFFER, 2)",
        "viewport(0, 0, 480, 512)",
        "useProgram(1)",
        "enableVertexAttribArray(0)",
        "enableVertexAttribArray(1)",
        "activeTexture(TEXTURE0)",
        "bindTexture(TEXTURE_2D, 1)",
        "enable(TEXTURE_2D)",
        "bindBuffer(ARRAY_BUFFER, 1)",
        "vertexAttribPointer(0, 2, FLOAT, false, 16, 0)",
        "vertexAttribPointer(1, 2, FLOAT, false, 16, 8)",
        "uniform1i(0, 0)",
        "uniform1f(1, 0.25)",
        "uniform2f(2, 480, 512)",
        "uniform1f(3, 0.5)",
        "drawArrays(TRIANGLES, 0, 6)",
        "bindBuffer(ARRAY_BUFFER, null)",
        "disable(TEXTURE_2D)",
        "bindTexture(TEXTURE_2D, null)",
        "disableVertexAttribArray(0)",
        "disableVertexAttribArray(1)",
        "useProgram(null)",
        "bindFramebuffer(FRAMEBUFFER, null)",
        "getError() = 0",
    };
    EXPECT_EQ(gl->calls, expected);

    // Each render reads one error code. Only the framebuffer error is traced; the other two are
    // read and passed over in silence.
    const std::vector<std::pair<uint32_t, Calls>> errors = {
        {GL::INVALID_FRAMEBUFFER_OPERATION, {"INVALID_FRAMEBUFFER_OPERATION!!"}},
        {GL::INVALID_OPERATION, {}},
        {GL::OUT_OF_MEMORY, {}},
    };
    for (const auto& [error, lines] : errors) {
        gl->errors = {error};
        Traced traced;
        p->render(platform::geom::Rectangle());
        EXPECT_EQ(traced.lines, lines) << error;
    }
}

TEST_F(PassCalls, SetUniformOnAnUnknownNameRaisesAndStoresNothing) {
    auto p = pass();
    try {
        p->setUniform("uMissing", 1);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Uniform with name \"uMissing\" could not be found.");
    }
    EXPECT_TRUE(p->uniforms.empty());

    gl->calls.clear();
    // The first call looks the location up and stores it with the value; the second finds the
    // entry and replaces only the value. Both end as 3 for different reasons: the id is uAmount's
    // location, the value is the last one set.
    p->setUniform("uAmount", 2);
    p->setUniform("uAmount", 3);
    EXPECT_EQ(gl->calls, Calls{"getUniformLocation(1, uAmount) = 3"});  // looked up once
    ASSERT_EQ(p->uniforms.size(), 1u);
    EXPECT_EQ(p->uniforms.at("uAmount").id, 3);
    EXPECT_EQ(p->uniforms.at("uAmount").value, 3);
}

// Adding a pass points the previous last one at the new pass's framebuffer, and the last in the
// chain has no target, which means the screen. Removing one joins its neighbours: without b, a
// draws into c; without c, a draws to the screen.
TEST_F(PassCalls, GameChainsPassesAndRoutesARemovedOneToTheScreen) {
    auto a = pass(), b = pass(), c = pass();
    TovG::addPostProcess(a);
    EXPECT_FALSE(a->renderTo);
    TovG::addPostProcess(b);
    TovG::addPostProcess(c);
    EXPECT_EQ(a->renderTo, b->framebuffer);
    EXPECT_EQ(b->renderTo, c->framebuffer);
    EXPECT_FALSE(c->renderTo);
    EXPECT_EQ(TovG::game->postProcessLayer->get_numChildren(), 3);

    TovG::removePostProcess(b);
    EXPECT_EQ(a->renderTo, c->framebuffer);
    EXPECT_FALSE(b->renderTo);
    EXPECT_EQ(TovG::game->postProcessLayer->get_numChildren(), 2);
    TovG::removePostProcess(b);  // no longer listed: nothing
    EXPECT_EQ(TovG::game->postProcesses.size(), 2u);
    TovG::removePostProcess(c);
    EXPECT_FALSE(a->renderTo);
}

// Framebuffers 1 and 2 belong to a and b. The stage picture is uploaded before each pass and read
// back after it, so b starts from what a left.
TEST_F(PassCalls, EachFrameCapturesIntoTheFirstPassThenTheStageDrawsThePasses) {
    auto a = TovG::addPostProcess(pass()), b = TovG::addPostProcess(pass());
    gl->calls.clear();
    hb->step();
    auto calls = gl->calls;
    // capture, then per pass: picture in, the pass's render, picture back.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "bindFramebuffer(FRAMEBUFFER, 1)");
    EXPECT_EQ(calls[1], "clear(COLOR_BUFFER_BIT|DEPTH_BUFFER_BIT)");
    EXPECT_EQ(calls[2], "uploadStagePicture(480x512)");
    EXPECT_EQ(calls[3], "bindFramebuffer(FRAMEBUFFER, 2)");  // a renders into b
    // The first read-back ends a's turn, so the log from there on begins with b's upload and
    // render.
    auto second = gl->from("readStagePicture");
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[1], "uploadStagePicture(480x512)");
    EXPECT_EQ(second[2], "bindFramebuffer(FRAMEBUFFER, null)");  // b renders to the screen
    EXPECT_EQ(second.back(), "readStagePicture(480x512)");

    // One step advances the clock of the first pass by one frame; the second pass's clock stands
    // still.
    EXPECT_DOUBLE_EQ(a->time, TovG::elapsed);
    EXPECT_EQ(b->time, 0);
}

TEST_F(PassCalls, GameResizeRebuildsEveryPassAtTheStageSize) {
    auto a = TovG::addPostProcess(pass()), b = TovG::addPostProcess(pass());
    // The handle is copied because the rebuild replaces the one in the pass; it is needed to
    // recognise the deletion.
    const auto oldTexture = a->texture;
    gl->calls.clear();
    hb->resize(960, 1024);
    hb->step();
    for (const auto& p : {a, b}) {
        EXPECT_EQ(p->screenWidth, 960);
        EXPECT_EQ(p->screenHeight, 1024);
    }
    EXPECT_NE(a->texture, oldTexture);
    EXPECT_EQ(gl->from("deleteTexture")[0], "deleteTexture(" + std::to_string(oldTexture.id) + ")");
    // Exactly two of each at the new size: every pass allocates its texture and depth buffer once,
    // not again on the frame.
    int textures = 0, depths = 0;
    for (const auto& call : gl->calls) {
        textures += call == "texImage2D(TEXTURE_2D, 0, RGB, 960, 1024, 0, RGB, UNSIGNED_BYTE, null)";
        depths += call == "renderbufferStorage(RENDERBUFFER, DEPTH_COMPONENT16, 960, 1024)";
    }
    EXPECT_EQ(textures, 2);
    EXPECT_EQ(depths, 2);
    auto rendered = gl->from("uniform2f");
    ASSERT_FALSE(rendered.empty());
    EXPECT_EQ(rendered[0], "uniform2f(2, 960, 1024)");
    EXPECT_EQ(gl->from("uploadStagePicture")[0], "uploadStagePicture(960x1024)");
}

}  // namespace

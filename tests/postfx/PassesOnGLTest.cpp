// Passes drawn by a real OpenGL context (Mesa's surfaceless platform draws on the CPU, so this runs
// without a display or a GPU). The tests are skipped only when no EGL display can be opened.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GL.h"
#include "postfx/PostFxSupport.h"
#include "runtime/Error.h"
#include "support/HeadlessGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/effects/postprocess/PostProcess.h"

namespace {

using platform::gl::GL;
using postfxtest::firstDifference;
using postfxtest::Traced;
using tovrina::TovG;
using tovrina::effects::postprocess::PostProcess;
using Pixels = std::vector<uint32_t>;

// Every row and column differs from its mirror image, so a picture upside down or sideways shows.
uint32_t pattern(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x & 0xFF) << 16 | static_cast<uint32_t>(y & 0xFF) << 8 |
           static_cast<uint32_t>((x ^ y) * 7 & 0xFF);
}
uint32_t inverted(uint32_t c) { return 0xFF000000u | (~c & 0xFFFFFFu); }
uint32_t swapped(uint32_t c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

template <class F>
Pixels mapped(Pixels pixels, F f) {
    for (auto& p : pixels) p = f(p);
    return pixels;
}

// A running game on a 480 × 512 stage with a known 480 × 512 picture drawn over its cameras, and a real
// GL binding in force.
struct PassesOnGL : testsupport::HeadlessGame {
    void SetUp() override {
        HeadlessGame::SetUp();
        std::string whyNot;
        auto gl = postfxtest::openEgl(whyNot);
        if (!gl) GTEST_SKIP() << "no EGL display: " << whyNot;
        GL::install(std::move(gl));
        postfxtest::registerShaders();
        auto known = std::make_shared<platform::display::BitmapData>(480, 512, false, 0xFF000000u);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 480; ++x) known->setPixel32(x, y, pattern(x, y));
        auto& game = *TovG::game;
        game.addChildAt(std::make_shared<platform::display::Bitmap>(known),
                        game.getChildIndex(game.postProcessLayer.get()));
    }
    void TearDown() override {
        HeadlessGame::TearDown();
        GL::install(nullptr);
    }

    static std::shared_ptr<PostProcess> add(const std::string& shader) {
        return TovG::addPostProcess(std::make_shared<PostProcess>("postfx:" + shader));
    }
    Pixels picture() const { return hb->picture().pixels; }
    static Pixels software() { return postfxtest::softwarePicture(TovG::game->postProcesses); }
    int width() const { return hb->picture().width; }
};

TEST_F(PassesOnGL, InvertingShaderGivesTheInversePicture) {
    add("invert.frag");
    hb->step();
    Pixels known(480 * 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 480; ++x) known[static_cast<size_t>(y * 480 + x)] = pattern(x, y);
    ASSERT_EQ(software(), known);
    EXPECT_EQ(firstDifference(picture(), mapped(known, inverted), 480), "");
}

TEST_F(PassesOnGL, IdentityPassReproducesTheSoftwarePictureTopRowOnTop) {
    add("identity.frag");
    hb->step();
    EXPECT_EQ(firstDifference(picture(), software(), 480), "");
    EXPECT_EQ(hb->pixel(3, 0), pattern(3, 0));
    EXPECT_EQ(hb->pixel(3, 511), pattern(3, 511));
}

TEST_F(PassesOnGL, StageResizeRebuildsTextureAndResolution) {
    auto pass = add("resolution.frag");
    hb->step();
    // Red from the picture; green and blue the resolution over 4096: 480 → 30, 512 → 32.
    EXPECT_EQ(firstDifference(picture(),
                              mapped(software(), [](uint32_t c) { return (c & 0xFFFF0000u) | 30 << 8 | 32; }), 480),
              "");
    const auto oldTexture = pass->texture;

    hb->resize(960, 1024);
    hb->step();
    EXPECT_EQ(pass->screenWidth, 960);
    EXPECT_EQ(pass->screenHeight, 1024);
    EXPECT_NE(pass->texture, oldTexture);
    ASSERT_EQ(width(), 960);
    // The whole 960 × 1024 picture went through the new texture: 960 → 60, 1024 → 64.
    EXPECT_EQ(firstDifference(picture(),
                              mapped(software(), [](uint32_t c) { return (c & 0xFFFF0000u) | 60 << 8 | 64; }), 960),
              "");
}

TEST_F(PassesOnGL, ChainRendersIntoTheNextPassAndRemovingTheSecondRendersToTheScreen) {
    auto first = add("invert.frag"), second = add("swap.frag");
    EXPECT_EQ(first->renderTo, second->framebuffer);
    const double start = first->time;
    for (int i = 0; i < 3; ++i) hb->step();
    EXPECT_EQ(firstDifference(picture(), mapped(software(), [](uint32_t c) { return swapped(inverted(c)); }), 480), "");
    EXPECT_NEAR(first->time - start, 3.0 / 60, 1e-12);
    EXPECT_EQ(second->time, 0);

    TovG::removePostProcess(second);
    EXPECT_FALSE(first->renderTo);
    hb->step();
    EXPECT_EQ(firstDifference(picture(), mapped(software(), inverted), 480), "");
}

TEST_F(PassesOnGL, ExtraUniformReachesTheShader) {
    auto pass = add("amount.frag");
    pass->setUniform("uAmount", 0.5);
    EXPECT_THROW(pass->setUniform("uUnknown", 1), runtime::Error);
    hb->step();
    const auto drawn = picture(), source = software();
    int far = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        for (int shift : {0, 8, 16}) {
            int got = static_cast<int>(drawn[i] >> shift & 0xFF), want = static_cast<int>(source[i] >> shift & 0xFF);
            far += std::abs(2 * got - want) > 2;  // half of the channel, rounded either way
        }
    EXPECT_EQ(far, 0);
}

TEST_F(PassesOnGL, MissingShaderAssetDrawsNothing) {
    Traced traced;
    add("no-such.frag");
    // The registry's diagnostic, then the compiler's log for the empty source (the program is not linked).
    ASSERT_EQ(traced.lines.size(), 2u);
    EXPECT_NE(traced.lines[1].find("error"), std::string::npos) << traced.lines[1];
    for (int i = 0; i < 2; ++i) hb->step();
    EXPECT_EQ(firstDifference(picture(), software(), 480), "");
}

// GL unavailable: one trace line, then passes build, take uniforms and draw nothing.
struct PassesWithoutGL : testsupport::HeadlessGame {
    void TearDown() override {
        HeadlessGame::TearDown();
        GL::install(nullptr);
    }
};

TEST_F(PassesWithoutGL, OneTraceLineThenPassesAreInert) {
    Traced traced;
    GL::install(GL::open("libEGL-absent.so.1"));
    ASSERT_EQ(traced.lines.size(), 1u);
    EXPECT_EQ(traced.lines[0].rfind("OpenGL is not available (", 0), 0u) << traced.lines[0];
    EXPECT_NE(traced.lines[0].find("libEGL-absent.so.1"), std::string::npos);

    postfxtest::registerShaders();
    auto pass = TovG::addPostProcess(std::make_shared<PostProcess>("postfx:invert.frag"));
    EXPECT_NO_THROW(pass->setUniform("uAmount", 1));
    for (int i = 0; i < 3; ++i) hb->step();
    EXPECT_EQ(firstDifference(hb->picture().pixels, postfxtest::softwarePicture(TovG::game->postProcesses), 480), "");
    EXPECT_EQ(traced.lines.size(), 1u);
}

}  // namespace

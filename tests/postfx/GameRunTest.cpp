// The whole program on the headless backend: without a pass nothing GL is ever opened; with a pass the
// picture the player sees is the pass's output.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gl/GL.h"
#include "postfx/PostFxSupport.h"
#include "support/ShellGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/effects/postprocess/PostProcess.h"

namespace {

using platform::gl::GL;
using postfxtest::firstDifference;
using tovrina::TovG;
using tovrina::effects::postprocess::PostProcess;

struct GameRun : testsupport::ShellGame {
    // The game is torn down while the binding its passes were built on is still installed.
    // Dropping the binding afterwards lets the next test start without one.
    void TearDown() override {
        ShellGame::TearDown();
        GL::install(nullptr);
    }
};

TEST_F(GameRun, WithoutAPassNothingGLIsOpened) {
    steps(240);
    EXPECT_FALSE(GL::opened());
}

TEST_F(GameRun, WithAPassThePlayerSeesItsOutput) {
    std::string whyNot;
    auto egl = postfxtest::openEgl(whyNot);
    if (!egl) GTEST_SKIP() << "no EGL display: " << whyNot;
    GL::install(std::move(egl));
    postfxtest::registerShaders();
    steps(120);
    auto pass = TovG::addPostProcess(std::make_shared<PostProcess>("postfx:invert.frag"));
    steps(120);
    // No step lies between the last drawn frame and this composite, so both show the same game
    // state.
    auto expected = postfxtest::softwarePicture(TovG::game->postProcesses);
    // Inverts the three colour channels and forces alpha to FF: 0xFF102030 becomes 0xFFEFDFCF.
    for (auto& p : expected) p = 0xFF000000u | (~p & 0xFFFFFFu);
    EXPECT_EQ(firstDifference(hb->picture().pixels, expected, hb->picture().width), "");
    // The 120 steps since the pass was added, at 60 frames per second, make 2.0 seconds.
    EXPECT_NEAR(pass->time, 120.0 / 60, 1e-9);

    TovG::removePostProcess(pass);
    steps(2);
    EXPECT_EQ(firstDifference(hb->picture().pixels, postfxtest::softwarePicture({}), hb->picture().width), "");
}

}  // namespace

// OpenGL views in the display tree: when GL is opened, where a view's callback runs between the stage
// picture going in and coming back, and what a view drawn with real GL does to the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/OpenGLView.h"
#include "platform/display/Sprite.h"
#include "platform/gl/GL.h"
#include "postfx/PostFxSupport.h"
#include "postfx/RecordingGL.h"

namespace {

using platform::Lib;
using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::gl::GL;
using Calls = std::vector<std::string>;

// A view that clears the framebuffer bound when it is drawn (the stage's: GL's null framebuffer).
class ClearingView : public platform::display::OpenGLView {
public:
    mutable std::vector<platform::geom::Rectangle> drawn;
    void render(const platform::geom::Rectangle& rect) const override {
        drawn.push_back(rect);
        GL::current().bindFramebuffer(GL::FRAMEBUFFER, {});
        GL::current().clear(GL::COLOR_BUFFER_BIT);
    }
};

// A view that draws nothing.
class IdleView : public platform::display::OpenGLView {};

struct StageViews : ::testing::Test {
    platform::backend::headless::HeadlessBackend* hb = nullptr;
    void SetUp() override {
        GL::install(nullptr);
        hb = platform::backend::headless::HeadlessBackend::install();
        Lib::create([] {}, 480, 512, 60.0, 0, 156, "views");
    }
    void TearDown() override {
        Lib::shutdown();
        GL::install(nullptr);
    }
    static std::shared_ptr<Bitmap> block(int x, int y, uint32_t colour) {
        auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 30, false, colour));
        b->set_x(x);
        b->set_y(y);
        return b;
    }
};

TEST_F(StageViews, AStageWithoutViewsNeverOpensGL) {
    Lib::current()->addChild(block(10, 10, 0xFF336699u));
    hb->steps(3);
    BitmapData copy(480, 512);
    copy.draw(*Lib::current());
    EXPECT_FALSE(GL::opened());
}

TEST_F(StageViews, ViewRunsBetweenThePictureGoingInAndComingBack) {
    auto recording = std::make_unique<postfxtest::RecordingGL>();
    auto* gl = recording.get();
    GL::install(std::move(recording));
    auto view = std::make_shared<ClearingView>();
    view->set_x(100);  // a view covers the stage wherever it is placed
    Lib::current()->addChild(block(0, 0, 0xFF112233u));
    Lib::current()->addChild(view);
    Lib::current()->addChild(block(50, 50, 0xFF445566u));
    hb->step();
    EXPECT_EQ(gl->calls, (Calls{"uploadStagePicture(480x512)", "bindFramebuffer(FRAMEBUFFER, null)", "clear(16384)",
                                "readStagePicture(480x512)"}));
    ASSERT_EQ(view->drawn.size(), 1u);
    EXPECT_EQ(view->drawn[0].width, 480);
    EXPECT_EQ(view->drawn[0].height, 512);

    // Drawn into a bitmap, or hidden: no GL at all.
    gl->calls.clear();
    BitmapData copy(480, 512);
    copy.draw(*Lib::current());
    view->set_visible(false);
    hb->step();
    EXPECT_TRUE(gl->calls.empty());

    // A stage too large for one picture is rendered at a whole fraction of its size.
    view->set_visible(true);
    hb->resize(9000, 600);
    hb->step();
    EXPECT_EQ(gl->calls.front(), "uploadStagePicture(4500x300)");
    EXPECT_EQ(view->drawn.back().width, 9000);
}

TEST_F(StageViews, WithGLWhatTheViewDrawsBecomesThePictureUnderWhatFollows) {
    std::string whyNot;
    auto egl = postfxtest::openEgl(whyNot);
    if (!egl) GTEST_SKIP() << "no EGL display: " << whyNot;
    GL::install(std::move(egl));
    auto idle = std::make_shared<IdleView>();
    auto clearing = std::make_shared<ClearingView>();
    Lib::current()->addChild(block(0, 0, 0xFF112233u));
    Lib::current()->addChild(idle);
    hb->step();
    EXPECT_EQ(hb->pixel(5, 5), 0xFF112233u);  // a view that draws nothing leaves the picture

    Lib::current()->addChild(clearing);
    Lib::current()->addChild(block(50, 60, 0xFF445566u));
    hb->step();
    EXPECT_EQ(hb->pixel(5, 5), 0xFF000000u);    // cleared by the view
    EXPECT_EQ(hb->pixel(55, 65), 0xFF445566u);  // drawn after it
    EXPECT_EQ(hb->pixel(55, 95), 0xFF000000u);
}

}  // namespace

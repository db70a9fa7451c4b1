// The camera's model and display tree: placement at window scale 2, zoom, resizing, tint and alpha.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Sprite.h"
#include "support/SpriteScene.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/system/scaleModes/BaseScaleMode.h"

using tovrina::TovCamera;
using tovrina::TovG;

namespace {
using CameraTree = testsupport::SpriteScene;

void expectAt(const platform::display::DisplayObject& o, double x, double y, const char* what) {
    EXPECT_EQ(o.get_x(), x) << what;
    EXPECT_EQ(o.get_y(), y) << what;
}
}  // namespace

// At window scale 2 the 240 by 256 camera covers 480 by 512 window pixels. The flash sprite sits
// at the centre of that, (240, 256), and the clip is moved back by the same amount, so its corner
// lands on the camera's corner while rotation turns about the centre.
TEST_F(CameraTree, DefaultCameraAndItsTree) {
    const auto& cam = camera();
    EXPECT_EQ(cam->width, 240);
    EXPECT_EQ(cam->height, 256);
    EXPECT_EQ(cam->zoom, 1);
    EXPECT_EQ(cam->initialZoom, 1);
    EXPECT_EQ(cam->totalScaleX, 2);
    expectAt(*cam->flashSprite, 240, 256, "flash sprite");
    expectAt(*cam->_scrollRect, -240, -256, "clip");
    auto clip = cam->_scrollRect->get_scrollRect();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width, 480);
    EXPECT_EQ(clip->height, 512);
    expectAt(*cam->canvas, 0, 0, "canvas");
    EXPECT_EQ(cam->canvas->get_scaleX(), 2);

    // Canvas scale is window scale times zoom, 2 * 2 = 4. The picture is then 960 wide in a 480
    // window, so it starts at (480 - 960) / 2 = -240, and likewise at (512 - 1024) / 2 = -256
    // down.
    cam->set_zoom(2);  // the picture grows about the centre; the clip window stays
    expectAt(*cam->canvas, -240, -256, "zoomed canvas");
    EXPECT_EQ(cam->canvas->get_scaleX(), 4);
    EXPECT_EQ(cam->_scrollRect->get_scrollRect()->width, 480);
    EXPECT_EQ(cam->_flashOffset->get_x(), 240);
    EXPECT_EQ(cam->initialZoom, 1);
    // Zero is not a usable zoom; it selects the default.
    cam->set_zoom(0);
    EXPECT_EQ(cam->zoom, TovCamera::defaultZoom);
}

TEST_F(CameraTree, ConstructionDefaultsAndIgnoredSizes) {
    // Zero and negative widths both fall back to the game's size, as does the zero height; a later
    // set_width(0) leaves the width as it was.
    for (int w : {0, -5}) {
        TovCamera c(3, 4, w, 0);
        EXPECT_EQ(c.width, TovG::width);
        EXPECT_EQ(c.height, TovG::height);
        EXPECT_EQ(c.zoom, TovCamera::defaultZoom);
        c.set_width(0);
        EXPECT_EQ(c.width, TovG::width);
        c.destroy();
    }
    TovCamera small(10, 20, 100, 50, 3);
    // The position is scaled by the window only, the half size by window scale and zoom: 10 * 2 +
    // 50 * 2 * 3 = 320 across, 20 * 2 + 25 * 2 * 3 = 190 down.
    expectAt(*small.flashSprite, 10 * 2 + 100 * 3, 20 * 2 + 50 * 3, "zoomed at construction");
    small.destroy();
}

TEST_F(CameraTree, AlphaColourAndResize) {
    const auto& cam = camera();
    // The camera's own alpha is clamped to 0..1, but the canvas receives the value as given.
    cam->set_alpha(1.5);
    EXPECT_EQ(cam->alpha, 1);
    EXPECT_EQ(cam->canvas->get_alpha(), 1.5);
    cam->set_alpha(-1);
    EXPECT_EQ(cam->alpha, 0);
    cam->set_alpha(1);

    // Each colour byte becomes a multiplier of byte / 255, so pure green keeps green and removes
    // red and blue.
    cam->set_color(static_cast<int32_t>(0xFF00FF00u));
    auto ct = cam->canvas->colorTransform();
    EXPECT_EQ(ct.redMultiplier, 0);
    EXPECT_EQ(ct.greenMultiplier, 1);
    EXPECT_EQ(ct.blueMultiplier, 0);
    EXPECT_EQ(ct.alphaMultiplier, 1);

    cam->set_angle(90);
    EXPECT_EQ(cam->flashSprite->get_rotation(), 90);

    // 720 / 240 and 768 / 256 both give 3, and the centre moves to 240 * 3 / 2 = 360 and 256 * 3 /
    // 2 = 384.
    hb->resize(720, 768);  // window scale 3
    frame();
    EXPECT_EQ(TovG::scaleMode->scale->get_x(), 3);
    EXPECT_EQ(cam->totalScaleX, 3);
    expectAt(*cam->flashSprite, 360, 384, "new centre");
}

TEST_F(CameraTree, FiltersFollowTheSwitchAtTheNextUpdate) {
    const auto& cam = camera();
    // Even an empty list counts as filters being set. The update hands it to the flash sprite;
    // switching filters off takes it away there, while the camera keeps its own list for switching
    // back on.
    cam->setFilters(platform::display::FilterList{});
    cam->update(0);
    EXPECT_TRUE(cam->flashSprite->get_filters());
    cam->filtersEnabled = false;
    cam->update(0);
    EXPECT_FALSE(cam->flashSprite->get_filters());
    EXPECT_TRUE(cam->_filters);
}

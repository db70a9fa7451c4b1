// Run-time atlas packing: placement, growth, turned images pixel by pixel, the queue's order, node
// frames, the LibGDX export read back, and tear-down.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "support/EngineStatics.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/atlas/TovAtlas.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/text/TovText.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::graphics::atlas::TovAtlas;
using tovrina::graphics::atlas::TovAtlasObject;
using tovrina::graphics::atlas::TovNode;
using tovrina::graphics::frames::TovAtlasFrames;
using tovrina::math::TovPoint;

namespace {

// Packs small generated bitmaps into a TovAtlas and checks where each one lands, down to single
// pixels. Sources come from numbered(), whose colours encode their coordinates, and go in through
// addNode or the queue. The results are compared as node boxes, which include the border, and as
// the atlas's own frames, which leave it out. The atlas's graphic is looked up in TovG::bitmap
// under the atlas's name, so cached state outlives a single call, and clear() has to remove it.
// The later tests read an exported atlas back, cut tile sheets, tear an atlas down and move a
// text's image onto one.
class AtlasPacking : public testsupport::EngineStatics {
protected:
    // Pixel (x, y) is 0xFF00xxyy.
    static std::shared_ptr<BitmapData> numbered(int w, int h) {
        auto b = std::make_shared<BitmapData>(w, h, true, 0);
        // With x and y below 256 each pixel has a colour of its own, so a shifted, mirrored or
        // turned copy cannot pass a comparison. Pixel (29, 19) is 0xFF001D13, for example.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b->setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(x) << 8) | y);
        return b;
    }
    static TovAtlas::Source src(const std::shared_ptr<BitmapData>& b) { return TovAtlas::Source(b); }
    // Both overloads give x, y, width, height in that order, so one comparison covers a whole
    // rectangle and a failure prints all four numbers.
    static std::vector<int> box(const TovNode& n) { return {n.get_x(), n.get_y(), n.get_width(), n.get_height()}; }
    static std::vector<double> box(const tovrina::math::TovRect& r) { return {r.x, r.y, r.width, r.height}; }
};

}  // namespace

TEST_F(AtlasPacking, FirstImagesAndTheirFrames) {
    TovAtlas atlas("a");
    // Without a minimum size the root starts at 128 x 128. The bitmap and the frames do not exist
    // until there is an image to hold.
    EXPECT_EQ(atlas.get_width(), 128);
    EXPECT_EQ(atlas.get_height(), 128);
    EXPECT_FALSE(atlas.get_bitmapData());
    EXPECT_EQ(atlas.getAtlasFrames(), nullptr);

    auto image = numbered(30, 20);
    auto node = atlas.addNode(src(image), "img");
    ASSERT_TRUE(node);
    // The node is one pixel wider and higher than the image, for the border: 30 x 20 takes 31 x
    // 21. The image itself starts at the node's corner, so its last pixel is at (29, 19).
    EXPECT_EQ(box(*node), (std::vector<int>{0, 0, 31, 21}));
    EXPECT_TRUE(node->filled);
    EXPECT_EQ(atlas.get_bitmapData()->get_width(), 128);
    EXPECT_EQ(atlas.get_bitmapData()->getPixel32(29, 19), image->getPixel32(29, 19));
    EXPECT_EQ(atlas.addNode(src(numbered(5, 5)), "img"), node);  // the same key: placed once
    EXPECT_EQ(atlas.addNode(src(numbered(5, 5))), nullptr);      // a bitmap without a key
    EXPECT_EQ(atlas.getNode("img"), node);
    EXPECT_TRUE(atlas.hasNodeWithName("img"));

    auto frames = atlas.getAtlasFrames();
    ASSERT_TRUE(frames);
    EXPECT_EQ(box(*frames->getByName("img")->frame), (std::vector<double>{0, 0, 30, 20}));
    EXPECT_EQ(TovG::bitmap->get("a")->bitmap, atlas.get_bitmapData());
    // From now on each placement adds its frame at once.
    atlas.addNode(src(numbered(8, 8)), "second");
    EXPECT_TRUE(frames->getByName("second"));
    // The frame of a single node also leaves the border out, so its width is 8 although the node
    // takes 9 columns.
    auto single = atlas.getNode("second")->getImageFrame();
    ASSERT_TRUE(single);
    EXPECT_EQ(single->get_frame()->frame->width, 8);
}

TEST_F(AtlasPacking, GrowthAndLimits) {
    // A 1 x 1 minimum takes the 128 x 128 starting size out of play, so the sizes below follow
    // from the images alone.
    auto one = TovPoint::get(1, 1);
    TovAtlas pow2("p", true, 1, false, one.get());
    pow2.addNode(src(numbered(30, 20)), "a");
    // 30 x 20 with its border is 31 x 21, and both sides round up to 32.
    EXPECT_EQ(pow2.get_width(), 32);
    EXPECT_EQ(pow2.get_height(), 32);
    for (int i = 0; i < 6; ++i) {
        pow2.addNode(src(numbered(13 + i, 7 + 2 * i)), "n" + std::to_string(i));
        // A power of two has a single bit set, so clearing its lowest bit leaves 0: 64 & 63 is 0,
        // while 65 & 64 is 64.
        for (int side : {pow2.get_width(), pow2.get_height()}) EXPECT_EQ(side & (side - 1), 0) << side;
    }
    // The bitmap takes the tree's size as each image is placed, before the tree is rounded up.
    for (const auto& [key, node] : pow2.nodes) {
        EXPECT_LE(node->get_x() + node->get_width(), pow2.get_bitmapData()->get_width()) << key;
        EXPECT_LE(node->get_y() + node->get_height(), pow2.get_bitmapData()->get_height()) << key;
    }

    // Without powers of two a first image fills a 1x1-minimum root exactly; the next one grows it.
    TovAtlas exact("e", false, 1, false, one.get());
    exact.addNode(src(numbered(30, 20)), "a");
    EXPECT_EQ(exact.get_width(), 31);
    EXPECT_FALSE(exact.root->right);
    auto second = exact.addNode(src(numbered(30, 20)), "b");
    ASSERT_TRUE(second);
    // Two 31 x 21 nodes fill 31 x 42 when stacked and 62 x 21 when side by side. Both areas are
    // 1302, so this check proves that no space is wasted without fixing the direction of growth.
    EXPECT_EQ(exact.get_width() * exact.get_height(), 31 * 42);

    // Nothing fits in 128 x 128 beside a 100 x 100 image: every way of growing is too large.
    TovAtlas full("f");
    full.set_maxWidth(128);
    full.set_maxHeight(128);
    ASSERT_TRUE(full.addNode(src(numbered(100, 100)), "big"));
    // The first node takes 101 x 101, which leaves strips 27 pixels wide. The new one needs 61,
    // and 101 + 61 = 162 is past the maximum of 128 in either direction.
    EXPECT_EQ(full.addNode(src(numbered(60, 60)), "more"), nullptr);
    // An image that fits the free space is still placed after one that did not fit.
    EXPECT_TRUE(full.addNode(src(numbered(20, 20)), "small"));
    EXPECT_EQ(full.get_width(), 128);

    // However large the limits, no atlas grows past the largest image the engine makes.
    auto huge = TovPoint::get(100000, 100000);
    TovAtlas unbounded("u", false, 1, false, nullptr, huge.get());
    EXPECT_EQ(unbounded.addNode(src(numbered(20000, 1)), "wide"), nullptr);
    EXPECT_FALSE(unbounded.get_bitmapData());

    // Size setters: a smaller width changes nothing; powers of two that break the maximum are refused.
    TovAtlas sized("s", false, 1, false, one.get());
    sized.set_maxWidth(200);
    sized.set_width(129);
    sized.set_height(60);
    // The setter returns the value it was given even when it refuses it, so the width has to be
    // read back with get_width().
    EXPECT_EQ(sized.set_width(50), 50);
    EXPECT_EQ(sized.get_width(), 129);
    // A width of 129 would round up to 256, past the maximum of 200. The setter returns the flag
    // as it stands afterwards, and the size must not change either.
    EXPECT_FALSE(sized.set_powerOfTwo(true));
    EXPECT_FALSE(sized.get_powerOfTwo());
    EXPECT_EQ(sized.get_width(), 129);
    EXPECT_EQ(TovAtlas::getNextPowerOfTwo(0), 1);
    // The fraction is dropped before rounding up, so 64.9 counts as 64, which is already a power
    // of two.
    EXPECT_EQ(TovAtlas::getNextPowerOfTwo(64.9), 64);
    EXPECT_EQ(TovAtlas::getNextPowerOfTwo(65), 128);
}

TEST_F(AtlasPacking, TurnedPlacementIsPixelExact) {
    auto one = TovPoint::get(1, 1);
    TovAtlas atlas("t", false, 1, true, one.get());
    atlas.addNode(src(numbered(10, 40)), "tall");
    auto image = numbered(40, 10);
    // The first node is 11 x 41. Upright, this image would need 41 x 11, but turned it needs 11 x
    // 41 and fits exactly beside the first, which gives 11 + 11 = 22 columns.
    auto node = atlas.addNode(src(image), "wide");  // turned, the atlas stays 22 x 41
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->rotated);
    EXPECT_EQ(box(*node), (std::vector<int>{11, 0, 11, 41}));
    EXPECT_EQ(atlas.get_width(), 22);
    EXPECT_EQ(atlas.get_height(), 41);
    auto& pixels = *atlas.get_bitmapData();
    // The image is turned a quarter clockwise: source row v becomes a column counted from the
    // right, and source column u becomes a row. Source (0, 0) lands at (20, 0) and source (39, 9)
    // at (11, 39).
    for (int v = 0; v < 10; ++v)
        for (int u = 0; u < 40; ++u)
            ASSERT_EQ(pixels.getPixel32(11 + 9 - v, u), image->getPixel32(u, v)) << u << "," << v;
    EXPECT_EQ(pixels.getPixel32(21, 0), 0u);  // the border column stays empty

    auto frame = atlas.getAtlasFrames()->getByName("wide");
    EXPECT_EQ(frame->angle, -90);
    // The frame rectangle has the turned size as it lies in the atlas, while sourceSize keeps the
    // upright 40 x 10.
    EXPECT_EQ(box(*frame->frame), (std::vector<double>{11, 0, 10, 40}));
    EXPECT_EQ(frame->sourceSize->get_x(), 40);
    EXPECT_EQ(frame->sourceSize->get_y(), 10);
    auto upright = frame->paint();  // the frame puts the image back upright
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(upright->getPixel32(x, y), image->getPixel32(x, y));
}

TEST_F(AtlasPacking, QueueOrder) {
    for (bool rotate : {false, true}) {
        TovAtlas atlas("q", false, 1, rotate);
        std::vector<TovAtlasObject> queue{{numbered(10, 40), "a"}, {numbered(30, 5), "b"}, {numbered(30, 8), "c"}};
        // The queue is sorted in place, which is why the order can be read from it afterwards.
        // Without turning, the expected order runs by width and then height: c (30 x 8), b (30 x
        // 5), a (10 x 40). With turning allowed, a moves to the front because its longer side is
        // 40.
        atlas.addFromAtlasObjects(queue);
        std::string order;
        for (const auto& o : queue) order += *o.keyStr;
        EXPECT_EQ(order, rotate ? "acb" : "cba");
        EXPECT_EQ(atlas.nodes.size(), 3u);
    }
    TovAtlas atlas("q2");
    atlas.addToQueue(numbered(4, 4), "x");  // starts a queue
    ASSERT_TRUE(atlas._tempStorage);
    EXPECT_FALSE(atlas.hasNodeWithName("x"));
    atlas.generateFromQueue();
    EXPECT_TRUE(atlas.hasNodeWithName("x"));
    EXPECT_FALSE(atlas._tempStorage);
    EXPECT_EQ(atlas.generateFromQueue(), &atlas);  // no queue: nothing
    // One bitmap against two keys is a mismatch. The call returns null and places nothing, not
    // even the pair that would match.
    EXPECT_EQ(atlas.addNodes({numbered(2, 2)}, {"y", "z"}), nullptr);
    EXPECT_FALSE(atlas.hasNodeWithName("y"));
    EXPECT_EQ(atlas.addNodes({numbered(2, 2), numbered(3, 3)}, {"y", "z"}), &atlas);
    EXPECT_TRUE(atlas.hasNodeWithName("z"));
}

TEST_F(AtlasPacking, ExportReadsBackToTheSameFrames) {
    TovAtlas atlas("a");
    atlas.addNode(src(numbered(30, 20)), "img");
    EXPECT_EQ(atlas.getLibGdxData(),
              "\na\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nimg\n  rotate: false\n"
              "  xy: 0, 0\nsize: 31, 21\norig: 31, 21\n  offset: 0, 0\n  index: -1\n");

    auto one = TovPoint::get(1, 1);
    TovAtlas turned("t", false, 1, true, one.get());
    turned.addNode(src(numbered(10, 40)), "tall");
    turned.addNode(src(numbered(40, 10)), "wide");
    turned.addNode(src(numbered(5, 5)), "tiles.png_FrameSize:4_4");  // a tile sheet's key holds colons
    turned.addNode(src(numbered(3, 3)), "");                         // an empty key writes a blank line
    const std::string text = turned.getLibGdxData();
    // A turned node is exported with its upright size, 41 x 11, although it covers 11 x 41 in the
    // atlas. The reader has to swap the sides again, as the frame check below shows.
    EXPECT_NE(text.find("wide\n  rotate: true\n  xy: 11, 0\nsize: 41, 11\norig: 41, 11\n"), std::string::npos) << text;

    auto read = TovAtlasFrames::fromLibGdx(turned.get_bitmapData()->clone(), text);
    // Equal counts show that the key with colons and the empty key both came through the text
    // format as entries of their own.
    ASSERT_EQ(read->frames.size(), turned.nodes.size());
    for (const auto& frame : read->frames) {
        auto node = turned.getNode(*frame->name);
        ASSERT_TRUE(node);
        // The node's whole rectangle, border included; a turned one with angle 90.
        EXPECT_EQ(
            box(*frame->frame),
            (std::vector<double>{static_cast<double>(node->get_x()), static_cast<double>(node->get_y()),
                                 static_cast<double>(node->get_width()), static_cast<double>(node->get_height())}));
        EXPECT_EQ(frame->angle, node->rotated ? 90 : 0);
    }
}

TEST_F(AtlasPacking, TileSheetsWithBordersAreCutTheSameEachTime) {
    TovAtlas atlas("tiles");
    auto sheet = numbered(32, 16);
    auto border = TovPoint::get(1, 1);
    auto size1 = TovPoint::get(16, 16);
    auto tiles1 = atlas.addNodeWithSpacesAndBorders(src(sheet), "sheet", *size1, nullptr, border.get());
    ASSERT_TRUE(tiles1);
    // The tile size is passed by reference and enlarged by the border on both sides: 16 + 2 * 1 =
    // 18.
    EXPECT_EQ(size1->get_x(), 18);
    EXPECT_EQ(size1->get_y(), 18);
    ASSERT_EQ(tiles1->frames.size(), 2u);
    // The second call needs a fresh point, since size1 now holds 18 and would no longer describe
    // the tiles of the sheet.
    auto size2 = TovPoint::get(16, 16);
    auto tiles2 = atlas.addNodeWithSpacesAndBorders(src(sheet), "sheet", *size2, nullptr, border.get());
    EXPECT_EQ(atlas.nodes.size(), 1u);  // placed once
    ASSERT_TRUE(tiles2);
    EXPECT_EQ(tiles2->frames.size(), 2u);
    EXPECT_EQ(box(*tiles2->frames[1]->frame), box(*tiles1->frames[1]->frame));
    EXPECT_EQ(size2->get_x(), 18);
    auto missing = TovPoint::get(16, 16);
    EXPECT_EQ(atlas.addNodeWithSpacesAndBorders(src(nullptr), std::nullopt, *missing, nullptr, border.get()), nullptr);
    EXPECT_EQ(missing->get_x(), 16);  // unchanged when nothing is placed
}

TEST_F(AtlasPacking, ClearAndDestroy) {
    TovAtlas atlas("c");
    atlas.addNode(src(numbered(30, 20)), "img");
    atlas.getAtlasFrames();
    // An open queue is created first so that the test can tell clear(), which keeps it, from
    // destroy(), which drops it.
    atlas.createQueue();
    auto bitmap = atlas.get_bitmapData();
    atlas.clear();
    EXPECT_TRUE(atlas._tempStorage);  // the queue stays
    EXPECT_EQ(TovG::bitmap->get("c"), nullptr);
    EXPECT_TRUE(atlas.nodes.empty());
    // Clearing brings back the starting size and an undivided root, so the atlas can be filled
    // again straight away.
    EXPECT_EQ(atlas.get_width(), 128);
    EXPECT_FALSE(atlas.root->left);
    EXPECT_TRUE(atlas.addNode(src(numbered(4, 4)), "again"));

    atlas.destroy();
    EXPECT_FALSE(atlas._tempStorage);
    EXPECT_FALSE(atlas.root);
    EXPECT_FALSE(atlas.get_bitmapData());
    EXPECT_EQ(atlas.addNode(src(numbered(4, 4)), "after"), nullptr);  // a destroyed atlas places nothing
}

TEST_F(AtlasPacking, TextStampedOnAnAtlasShowsTheAtlasCopy) {
    TovAtlas atlas("texts");
    auto text = tovrina::text::TovText::create(0, 0, 40, std::string("abc"));
    text->regenGraphic();
    // The image and the key are copied before stamping, because stamping replaces the text's
    // graphic and they could not be read from it afterwards.
    auto own = text->graphic->bitmap->clone();
    const auto key = *text->graphic->key;
    ASSERT_TRUE(text->stampOnAtlas(atlas));
    auto node = atlas.getNode(key);
    ASSERT_TRUE(node);
    EXPECT_EQ(text->graphic, TovG::bitmap->get("texts"));
    // The text's frame starts at the node's corner but has the size of the text's own image,
    // without the node's border.
    EXPECT_EQ(box(*text->frame->frame),
              (std::vector<double>{static_cast<double>(node->get_x()), static_cast<double>(node->get_y()),
                                   static_cast<double>(own->get_width()), static_cast<double>(own->get_height())}));
    for (int y = 0; y < own->get_height(); ++y)
        for (int x = 0; x < own->get_width(); ++x)
            ASSERT_EQ(atlas.get_bitmapData()->getPixel32(node->get_x() + x, node->get_y() + y), own->getPixel32(x, y));

    TovAtlas tiny("tiny");  // an image larger than the atlas may grow: the text keeps its own
    tiny.set_maxWidth(128);
    tiny.set_maxHeight(128);
    // The field is 300 pixels wide, more than the 128 allowed in either direction, so stamping has
    // to fail and leave the graphic as it was.
    auto wide = tovrina::text::TovText::create(0, 0, 300, std::string("wide"));
    auto before = wide->graphic;
    EXPECT_FALSE(wide->stampOnAtlas(tiny));
    EXPECT_EQ(wide->graphic, before);
}

// Frame collections, tile grids and single frames: lookups, reuse, borders, clipping and naming.
#include <gtest/gtest.h>

#include "EngineGraphics.h"

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFrameCollectionType.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::math::TovPoint;
using tovrina::math::TovRect;
using namespace tovrina::graphics::frames;

namespace {
class Collections : public EngineGraphics {};
}  // namespace

TEST_F(Collections, LookupsNamesAndRegistration) {
    auto g = TovG::bitmap->add(sheet(32, 32), false, std::string("hero"));
    auto c = TovFramesCollection::create(g.get(), TovFrameCollectionType::user("mine"));
    auto rect = TovRect::get(0, 0, 8, 8);
    auto size = TovPoint::get(8, 8), offset = TovPoint::get(0, 0);
    auto walk = c->addAtlasFrame(rect, size, offset, std::string("walk0"));
    // A second frame under a used name gives the first back and leaves its arguments alone.
    auto rect2 = TovRect::get(8, 8, 4, 4);
    auto size2 = TovPoint::get(4, 4), offset2 = TovPoint::get(1, 1);
    EXPECT_EQ(c->addAtlasFrame(rect2, size2, offset2, std::string("walk0")), walk);
    EXPECT_EQ(c->get_numFrames(), 1);
    EXPECT_EQ(rect2->width, 4);
    EXPECT_EQ(size2->get_x(), 4);
    EXPECT_EQ(offset2->get_x(), 1);

    auto empty = c->addEmptyFrame(*TovRect::get(0, 0, 10, 6));
    EXPECT_EQ(c->getByIndex(-1), nullptr);
    EXPECT_EQ(c->getByIndex(c->get_numFrames()), nullptr);
    EXPECT_EQ(c->getByIndex(1), empty);
    EXPECT_EQ(empty->frame->width, 0);
    EXPECT_EQ(empty->sourceSize->get_x(), 10);
    EXPECT_EQ(c->getIndexByName("walk0"), 0);
    EXPECT_EQ(c->getIndexByName("none"), -1);
    EXPECT_EQ(c->getFrameIndex(empty.get()), 1);

    const std::string text = c->toString();
    EXPECT_NE(text.find("frames"), std::string::npos);
    EXPECT_NE(text.find("type"), std::string::npos);
    EXPECT_THROW(c->addBorder(*TovPoint::get(1, 1)), runtime::Error);

    // Registered by type; without a type or a parent nowhere.
    EXPECT_EQ(g->getFramesCollections(TovFrameCollectionType::user("mine")).size(), 1u);
    EXPECT_TRUE(g->getFramesCollections(TovFrameCollectionType::user("other")).empty());
    auto untyped = TovFramesCollection::create(g.get(), std::nullopt);
    auto orphan = TovFramesCollection::create(nullptr, TovFrameCollectionType::user("mine"));
    EXPECT_EQ(g->getFramesCollections(TovFrameCollectionType::user("mine")).size(), 1u);
    EXPECT_TRUE(g->getFramesCollections(TovFrameCollectionType::tiles()).empty());

    // The graphic's frame of a named region is cached as key:name; asked again, the same graphic.
    auto fromWalk = tovrina::graphics::TovGraphic::fromFrame(*walk);
    ASSERT_TRUE(fromWalk);
    EXPECT_EQ(fromWalk->key, "hero:walk0");
    EXPECT_EQ(fromWalk->get_imageFrame()->get_frame()->name, "walk0");
    EXPECT_EQ(tovrina::graphics::TovGraphic::fromFrame(*walk), fromWalk);
}

TEST_F(Collections, ImageFramesCutOnceAndUprightFromTurnedFrames) {
    auto g = TovG::bitmap->add(sheet(32, 16), false, std::string("img"));
    auto open = TovRect::get(4, 4, 0, 0);
    auto first = TovImageFrame::fromGraphic(g, open);
    EXPECT_NE(TovImageFrame::fromGraphic(g, TovRect::get(4, 4, 0, 0)), first);  // the open rectangle is never equal
    auto near = TovImageFrame::fromGraphic(g, TovRect::get(1, 1, 8, 8));
    EXPECT_EQ(TovImageFrame::fromGraphic(g, TovRect::get(1 + 5e-8, 1, 8, 8 - 5e-8)), near);
    auto emptyOne = TovImageFrame::fromEmptyFrame(g, TovRect::get(0, 0, 8, 8));
    EXPECT_NE(TovImageFrame::findFrame(*g, *TovRect::get(1, 1, 8, 8)), emptyOne);
    EXPECT_EQ(TovImageFrame::findFrame(*g, *TovRect::get(0, 0, 0, 0)), nullptr);

    // A frame stored turned and offset: its image-frame copy is a plain frame over the same stored
    // pixels, without the angle and the offset.
    auto c = TovFramesCollection::create(g.get(), TovFrameCollectionType::user("t"));
    auto turned =
        c->addAtlasFrame(TovRect::get(2, 0, 8, 16), TovPoint::get(16, 8), TovPoint::get(2, 1), std::string("t"), 90);
    auto plain = TovImageFrame::fromFrame(*turned);
    ASSERT_TRUE(plain && plain->get_frame());
    EXPECT_EQ(plain->get_frame()->angle, 0);
    EXPECT_EQ(plain->get_frame()->offset->get_x(), 0);
    auto pixels = plain->get_frame()->paint();
    ASSERT_EQ(pixels->get_width(), 8);
    ASSERT_EQ(pixels->get_height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(pixels->getPixel32(x, y), g->bitmap->getPixel32(x + 2, y)) << x << "," << y;

    TovPoint border(2, 2);
    auto bordered = TovImageFrame::fromBitmapAddSpacesAndBorders(g, border);
    ASSERT_TRUE(bordered);
    TovPoint border2(2, 2);
    auto again = TovImageFrame::fromBitmapAddSpacesAndBorders(g, border2);
    EXPECT_EQ(again->parent, bordered->parent);  // the bordered bitmap is made once
    EXPECT_EQ(bordered->parent->width, 36);
}

TEST_F(Collections, GridBordersAndCombinedSheets) {
    auto g = TovG::bitmap->add(sheet(32, 32), false, std::string("grid"));
    auto grid = TovTileFrames::fromGraphic(g, TovPoint::get(16, 16));
    TovPoint one(1, 1);
    auto inner = std::dynamic_pointer_cast<TovTileFrames>(grid->addBorder(one));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->getByIndex(0)->frame->width, 14);
    EXPECT_EQ(inner->getByIndex(3)->frame->x, 17);
    EXPECT_EQ(inner->border->get_x(), 1);
    TovPoint oneAgain(1, 1);
    EXPECT_EQ(grid->addBorder(oneAgain), inner);

    auto other = TovTileFrames::fromGraphic(TovG::bitmap->add(sheet(32, 32), false, std::string("grid2")),
                                            TovPoint::get(16, 16));
    auto combined = TovTileFrames::combineTileFrames({grid, other});
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->get_numFrames(), 8);
    EXPECT_EQ(combined->parent->width, 32);   // √2048 / 16 = 2.83: 2 columns
    EXPECT_EQ(combined->parent->height, 64);  // and 4 rows
    auto f4 = combined->getByIndex(4);        // the other grid's first tile
    EXPECT_EQ(
        combined->parent->bitmap->getPixel32(static_cast<int>(f4->frame->x) + 3, static_cast<int>(f4->frame->y) + 5),
        other->parent->bitmap->getPixel32(3, 5));
}

TEST_F(Collections, FrameCopiesClipsAndNames) {
    auto g = TovG::bitmap->add(sheet(32, 32), false, std::string("f"));
    auto c = TovFramesCollection::create(g.get(), TovFrameCollectionType::user("f"));
    auto flipped = c->addAtlasFrame(TovRect::get(0, 0, 16, 16), TovPoint::get(16, 16), TovPoint::get(0, 0),
                                    std::string("a"), 0, true, true);
    auto copy = flipped->copyTo();
    EXPECT_TRUE(copy->flipX);
    EXPECT_TRUE(copy->flipY);

    // A clip that only touches the image's edge gives an empty frame; the caller's rectangle is kept.
    TovRect touching(16, 0, 8, 8);
    auto clipped = flipped->clipTo(touching);
    EXPECT_EQ(clipped->type, TovFrame::EMPTY);
    EXPECT_EQ(clipped->frame->width, 0);
    EXPECT_EQ(clipped->offset->get_x(), 0);
    EXPECT_EQ(touching.x, 16);
    EXPECT_FALSE(clipped->flipX);
    TovRect part(4, 4, 8, 8);
    auto sub = flipped->clipTo(part);
    EXPECT_EQ(sub->type, TovFrame::REGULAR);
    EXPECT_EQ(sub->frame->width, 8);
    EXPECT_FALSE(sub->flipX);

    auto empty = c->addEmptyFrame(*TovRect::get(0, 0, 4, 4));
    TovRect any(0, 0, 2, 2);
    EXPECT_EQ(empty->clipTo(any)->frame, nullptr);
    EXPECT_EQ(empty->subFrameTo(any)->frame, nullptr);

    // Clearing the region keeps the texture coordinates it had.
    double uvWidth = flipped->uv->width;
    flipped->set_frame(nullptr);
    EXPECT_EQ(flipped->uv->width, uvWidth);

    auto named = [&](const char* n) {
        auto f = std::make_shared<TovFrame>(g.get());
        f->name = n;
        return f;
    };
    struct Case {
        const char *a, *b;
        int sign;
    } cases[] = {{"walk2.png", "walk10.png", -1},
                 {"walk10.png", "walk2.png", 1},
                 {"walk7.png", "walk7.png", 0},
                 {"walkx.png", "walk0.png", 0}};
    for (const Case& k : cases) {
        int r = TovFrame::sortByName(*named(k.a), *named(k.b), 4, 4);
        EXPECT_EQ((r > 0) - (r < 0), k.sign) << k.a << " " << k.b;
    }
}

TEST_F(Collections, GridsOfFramesAndPrefixesAreTheirOwn) {
    auto g = TovG::bitmap->add(sheet(64, 32), false, std::string("atlas"));
    auto atlas = TovFramesCollection::create(g.get(), TovFrameCollectionType::user("atlas"));
    for (const char* n : {"walk10.png", "walk2.png", "walk1.png", "idle.png"})
        atlas->addAtlasFrame(TovRect::get(0, 0, 16, 16), TovPoint::get(16, 16), TovPoint::get(0, 0), std::string(n));
    auto walk = TovTileFrames::fromAtlasByPrefix(*atlas, "walk");
    ASSERT_TRUE(walk);
    ASSERT_EQ(walk->get_numFrames(), 3);
    EXPECT_EQ(walk->getByIndex(0)->name, "walk1.png");
    EXPECT_EQ(walk->getByIndex(1)->name, "walk2.png");
    EXPECT_EQ(walk->getByIndex(2)->name, "walk10.png");

    TovPoint size(16, 16);
    EXPECT_NE(TovTileFrames::findFrame(*g, size), walk);  // a grid of picked frames is never found by size

    // A grid cut from a frame is found for that frame only, and the whole image's grid not for it.
    auto region = atlas->addAtlasFrame(TovRect::get(0, 16, 64, 16), TovPoint::get(64, 16), TovPoint::get(0, 0),
                                       std::string("strip"));
    auto whole = TovTileFrames::fromGraphic(g, TovPoint::get(16, 16));
    auto ofFrame = TovTileFrames::fromFrame(region, TovPoint::get(16, 16));
    ASSERT_TRUE(ofFrame);
    EXPECT_NE(ofFrame, whole);
    EXPECT_EQ(TovTileFrames::fromFrame(region, TovPoint::get(16, 16)), ofFrame);
    EXPECT_EQ(TovTileFrames::fromGraphic(g, TovPoint::get(16, 16)), whole);
    EXPECT_EQ(ofFrame->get_numFrames(), 4);
    EXPECT_EQ(ofFrame->getByIndex(1)->frame->y, 16);
}

TEST_F(Collections, PaintingTargetsAndTurnedCopies) {
    auto g = TovG::bitmap->add(sheet(16, 8), false, std::string("paint"));
    auto frame = TovImageFrame::fromGraphic(g)->get_frame();
    // A target of the right size is kept and the box at the point cleared; another size is replaced.
    auto right = std::make_shared<BitmapData>(16, 8, true, 0xFFFF0000);
    platform::geom::Point at(4, 2);
    EXPECT_EQ(frame->checkInputBitmap(right, &at, 0, false, true), right);
    EXPECT_EQ(right->getPixel32(4, 2), 0u);
    EXPECT_EQ(right->getPixel32(3, 2), 0xFFFF0000u);
    auto wrong = std::make_shared<BitmapData>(5, 5, true, 0xFFFF0000);
    auto made = frame->checkInputBitmap(wrong, nullptr, 0, false, true);
    EXPECT_NE(made, wrong);
    EXPECT_EQ(wrong->get_width(), 0);  // disposed
    EXPECT_EQ(made->get_width(), 16);

    // A quarter turn of a 16 × 8 frame: an 8 × 16 copy with every pixel moved exactly.
    auto turned = frame->paintRotatedAndFlipped(nullptr, nullptr, 90);
    ASSERT_EQ(turned->get_width(), 8);
    ASSERT_EQ(turned->get_height(), 16);
    // A turn of +90 then a shift by the height: (x, y) lands on (7 - y, x).
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(turned->getPixel32(7 - y, x), g->bitmap->getPixel32(x, y)) << x << "," << y;
}

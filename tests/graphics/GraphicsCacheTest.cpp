/*
 * Checks how the bitmap cache names graphics, finds them again and decides which to keep or
 * destroy. The tests reach the cache through TovG::bitmap, and the expected keys and sizes depend
 * on what the same test added or removed before, so its statements cannot be reordered freely.
 * Graphics come from fresh bitmaps, from a size and colour, or from an asset id. A test often
 * holds its own pointer while the cache lets a graphic go, so that the state after destruction can
 * still be read.
 */
#include <gtest/gtest.h>

#include "EngineGraphics.h"

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "shell/DefaultAssetLibrary.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::graphics::TovGraphic;

namespace {
class GraphicsCache : public EngineGraphics {
protected:
    // Makes a new object on every call. The cache knows a bitmap by its object and not by its
    // pixels, so two equal results count as two bitmaps.
    static std::shared_ptr<BitmapData> bmp(int w = 4, int h = 4) { return std::make_shared<BitmapData>(w, h); }
};
}  // namespace

// A taken name gets the first free number from 0 up: three bitmaps without a key become pixels,
// pixels0 and pixels1.
TEST_F(GraphicsCache, KeysFollowTheRules) {
    auto& cache = *TovG::bitmap;
    EXPECT_EQ(cache.getUniqueKey(), "pixels");
    auto a = cache.add(bmp());
    EXPECT_EQ(a->key, "pixels");
    auto b = cache.add(bmp());
    EXPECT_EQ(b->key, "pixels0");
    EXPECT_EQ(cache.add(a->bitmap), a);  // the same bitmap finds its graphic
    auto c = cache.add(bmp());
    EXPECT_EQ(c->key, "pixels1");
    // Numbers are searched for, not counted on: pixels0 is free again and is offered although
    // pixels1 is still taken.
    cache.remove(b);
    EXPECT_EQ(cache.getUniqueKey(), "pixels0");

    // The key holds width, height and the colour as a signed 32-bit number, so 0xFFFFFFFF reads
    // -1. The same three values lead to the same graphic.
    auto white = cache.create(16, 16, 0xFFFFFFFF);
    EXPECT_EQ(white->key, "16x16:-1");
    EXPECT_EQ(cache.create(16, 16, 0xFFFFFFFF), white);
    auto uniqueWhite = cache.create(16, 16, 0xFFFFFFFF, true);
    // The key 16x16:-1 with the number 0 behind it, not a colour of -10.
    EXPECT_EQ(uniqueWhite->key, "16x16:-10");
    EXPECT_FALSE(uniqueWhite->unique);

    // A given key wins over the fallback name in the first argument. B gets a number below because
    // it has just been added.
    EXPECT_EQ(cache.generateKey(std::string("A"), std::nullopt), "A");
    EXPECT_EQ(cache.generateKey(std::string("A"), std::string("B")), "B");
    cache.add(bmp(), false, std::string("B"));
    EXPECT_EQ(cache.generateKey(std::string("A"), std::string("B"), true), "B0");

    EXPECT_EQ(cache.add(nullptr), nullptr);  // the asset id "null" does not exist
    EXPECT_EQ(cache.add(std::string("assets/none.png")), nullptr);
    // A clone has the same pixels but is another object, so no key is found.
    EXPECT_FALSE(cache.findKeyForBitmap(a->bitmap->clone()).has_value());
    EXPECT_EQ(cache.add(a, false, std::string("other")), a);  // a graphic without unique is itself
}

TEST_F(GraphicsCache, UniqueCopyOfAGraphicOwnsItsPixels) {
    auto& cache = *TovG::bitmap;
    auto g = cache.add(bmp(), false, std::string("hero"));
    auto copy = cache.add(g, true);
    EXPECT_EQ(copy->key, "hero0");
    EXPECT_TRUE(copy->unique);
    EXPECT_NE(copy->bitmap, g->bitmap);
}

TEST_F(GraphicsCache, UseCountsPersistenceAndClearing) {
    auto& cache = *TovG::bitmap;
    auto used = cache.add(bmp(), false, std::string("used"));
    used->set_useCount(1);
    used->set_useCount(0);  // last user gone: removed and destroyed
    EXPECT_EQ(cache.get(std::string("used")), nullptr);
    // The local pointer keeps the object alive, so destruction shows as a dropped bitmap.
    EXPECT_EQ(used->bitmap, nullptr);

    auto kept = cache.add(bmp(), false, std::string("kept"));
    // persist outweighs the use count: the setter that removed "used" at zero leaves this one
    // cached.
    kept->persist = true;
    kept->set_useCount(0);
    EXPECT_EQ(cache.get(std::string("kept")), kept);

    auto negative = cache.add(bmp(), false, std::string("neg"));
    negative->set_destroyOnNoUse(false);
    negative->set_useCount(-1);
    cache.removeIfNoUse(negative);
    EXPECT_EQ(cache.get(std::string("neg")), negative);
    negative->set_destroyOnNoUse(false);
    cache.clearUnused();
    EXPECT_EQ(cache.get(std::string("neg")), negative);  // destroyOnNoUse false keeps it

    auto uncached = TovGraphic::createGraphic(bmp(), std::nullopt, false, false);
    uncached->set_destroyOnNoUse(true);  // no key: only the flag changes
    EXPECT_NE(uncached->bitmap, nullptr);

    auto white = cache.get_whitePixel();
    EXPECT_EQ(cache.get_whitePixel(), white);
    auto inUse = cache.add(bmp(), false, std::string("inUse"));
    inUse->set_useCount(3);
    // destroyOnNoUse false is no protection here: "neg" outlived clearUnused but goes now, while
    // persist still saves "kept".
    cache.clearCache();
    EXPECT_EQ(cache.get(std::string("inUse")), nullptr);  // in use or not, it goes
    EXPECT_NE(cache.get(std::string("whitePixels")), nullptr);
    EXPECT_NE(cache.get(std::string("kept")), nullptr);
    EXPECT_EQ(white->frame->width, 10);
    // Letting go of a graphic the cache already destroyed leaves the cache alone.
    inUse->set_useCount(0);
    // The two left are whitePixels and kept.
    EXPECT_EQ(cache.cache().size(), 2u);
}

// Three separate reasons save a graphic from clearUnused: a count above zero, persist, or
// destroyOnNoUse switched off.
TEST_F(GraphicsCache, ClearUnusedRemovesWhatNobodyUsesAndKeepsTheRest) {
    auto& cache = *TovG::bitmap;
    auto idle = cache.add(bmp(), false, std::string("idle"));  // never used: count 0
    auto used = cache.add(bmp(), false, std::string("used"));
    used->set_useCount(1);
    auto persistent = cache.add(bmp(), false, std::string("persistent"));
    persistent->persist = true;
    auto held = cache.add(bmp(), false, std::string("held"));
    held->set_destroyOnNoUse(false);

    cache.clearUnused();
    EXPECT_EQ(cache.get(std::string("idle")), nullptr);
    EXPECT_EQ(idle->bitmap, nullptr);  // destroyed, not only forgotten
    // The first entry names std::pair so that the list's type can be deduced; the others are
    // converted to it.
    for (const auto& [key, graphic] : {std::pair{"used", used}, {"persistent", persistent}, {"held", held}}) {
        EXPECT_EQ(cache.get(std::string(key)), graphic) << key;
        EXPECT_NE(graphic->bitmap, nullptr) << key;
    }
}

TEST_F(GraphicsCache, DestroyedGraphicDropsItsCollectionsAndTileSheet) {
    auto g = TovG::bitmap->add(bmp(8, 8), false, std::string("g"));
    auto sheet = g->get_tilesheet();
    EXPECT_EQ(g->get_tilesheet(), sheet);
    auto image = g->get_imageFrame();
    ASSERT_TRUE(image && image->get_frame());
    // Taken before the removal, because the checks below need a frame that outlives its graphic.
    auto frame = image->get_frame();
    TovG::bitmap->removeByKey(std::string("g"));
    EXPECT_EQ(frame->frame, nullptr);
    EXPECT_EQ(frame->parent, nullptr);
    // After destruction the getter gives null and does not make a new sheet.
    EXPECT_EQ(g->get_tilesheet(), nullptr);
    EXPECT_EQ(g->width, 8);  // the graphic keeps its own copy of the size
}

TEST_F(GraphicsCache, AssetIdsLoadOnceUnlessUnique) {
    // The asset library is global, so it is set up from a clean state and reset again at the end
    // for the tests that follow.
    platform::assets::Assets::reset();
    platform::assets::Assets::initialize(std::make_shared<DefaultAssetLibrary>());
    auto& cache = *TovG::bitmap;
    const std::string id = "assets/sprites/ov.png";
    auto first = cache.add(id);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->key, id);
    EXPECT_EQ(first->assetsKey, id);
    EXPECT_EQ(cache.add(id), first);
    // The number goes behind the whole id, extension included, and each unique request loads equal
    // pixels into a bitmap of its own.
    auto second = cache.add(id, true);
    auto third = cache.add(id, true);
    EXPECT_EQ(second->key, id + "0");
    EXPECT_EQ(third->key, id + "1");
    EXPECT_NE(second->bitmap, first->bitmap);
    EXPECT_NE(third->bitmap, second->bitmap);
    EXPECT_EQ(second->bitmap->getPixel32(5, 5), first->bitmap->getPixel32(5, 5));
    platform::assets::Assets::reset();
}

TEST_F(GraphicsCache, PlainBitmapsAreNeverDumpedAndANewBitmapGetsANewTileSheet) {
    auto g = TovG::bitmap->add(bmp(), false, std::string("plain"));
    g->dump();
    EXPECT_FALSE(g->isDumped);
    auto sheet = g->get_tilesheet();
    EXPECT_EQ(g->get_tilesheet(), sheet);
    // The tile sheet is kept between calls but belongs to one bitmap, so replacing the bitmap must
    // discard it.
    g->set_bitmap(bmp(8, 8));
    ASSERT_NE(g->get_tilesheet(), sheet);
    EXPECT_EQ(g->get_tilesheet()->get_bitmap(), g->bitmap);
}

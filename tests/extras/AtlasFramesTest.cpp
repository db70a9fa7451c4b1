// Atlas description readers: every format on one table of entries, LibGDX text as its packer writes
// it, XML in every encoding it is saved in, the readers' errors, and descriptions from outside that point out of their image
// (checked by where each pixel lands) or give absurd sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ios>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/text/Utf8.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "support/EngineStatics.h"
#include "support/Utf16Text.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using platform::display::BitmapData;
using tovrina::TovG;
using tovrina::graphics::TovGraphicAsset;
using tovrina::graphics::frames::TovAtlasFrames;
using tovrina::graphics::frames::TovFrame;
using tovrina::math::TovPoint;

namespace {

using Reader =
    std::function<std::shared_ptr<TovAtlasFrames>(const TovGraphicAsset&, const TovAtlasFrames::Description&)>;

struct Expected {
    std::string name;
    double x, y, w, h;
    int angle;
    double sourceW, sourceH, offsetX, offsetY;
};

struct Case {
    const char* what;
    Reader read;
    std::string description;
    std::vector<Expected> frames;
};

const std::string kLibGdxOld = R"(
atlas.png
format: RGBA8888
filter: Linear,Linear
repeat: none
r
  rotate: true
  xy: 1, 2
  size: 10, 20
  orig: 10, 20
  offset: 0, 0
  index: -1
)";

const std::string kLibGdxSizeLine =
    "atlas.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "plain\n  rotate: false\n  xy: 3, 4\n  size: 5, 6\n  orig: 7, 8\n  offset: 1, 2\n"
    "  index: -1\nincomplete\n  rotate: false\n";

const std::string kJsonRotated = R"({"frames":[{"filename":"r","rotated":true,"frame":{"x":1,"y":2,"w":10,"h":20},)"
                                 R"("sourceSize":{"w":10,"h":20},"spriteSourceSize":{"x":0,"y":0,"w":10,"h":20}}]})";

const std::string kJsonHash =
    R"({"frames":{"b":{"frame":{"x":0,"y":0,"w":4,"h":4},"sourceSize":{"w":6,"h":5},"spriteSourceSize":{"x":1,"y":1}},)"
    R"("a":{"frame":{"x":4,"y":0,"w":4,"h":4},"sourceSize":{"w":4,"h":4},"spriteSourceSize":{"x":0,"y":0}},)"
    R"("noFrame":{"sourceSize":{"w":4,"h":4},"spriteSourceSize":{"x":0,"y":0}}}})";

// A skin in the older layout: nine-patch regions with split and pad lines before their other fields
// (the button trimmed: offset y 2 counts up from the bottom, 13 - 2 - 10), a rotated region trimmed
// by 1 on the left and 1 at the top (offset y 3 counts up from the bottom: 12 - 3 - 8), and a second
// page for another image.
const std::string kSkin = R"(
skin.png
size: 64, 64
format: RGBA8888
filter: Nearest, Nearest
repeat: none
button
  rotate: false
  xy: 1, 2
  size: 12, 10
  split: 3, 3, 2, 2
  pad: 4, 4, 1, 1
  orig: 14, 13
  offset: 1, 2
  index: -1
knob
  rotate: true
  xy: 20, 2
  size: 6, 8
  orig: 10, 12
  offset: 1, 3
  index: -1
dot
  rotate: false
  xy: 40, 40
  size: 3, 3
  split: 1, 1, 1, 1
  orig: 3, 3
  offset: 0, 0
  index: -1

far.png
size: 32, 32
format: RGBA8888
filter: Nearest, Nearest
repeat: none
faraway
  rotate: false
  xy: 0, 0
  size: 4, 4
  orig: 4, 4
  offset: 0, 0
  index: -1
)";

// The newer layout: unindented fields, bounds and offsets, lines at their defaults left out, the
// turn in degrees, split and pad lines before the offsets.
const std::string kNewerLayout =
    "newer.png\nsize:64,64\nfilter:Nearest,Nearest\npma:true\n"
    "plain\nbounds:1,2,5,6\n"
    "turned\nbounds:10,2,4,7\nrotate:90\n"
    "trimmed\nbounds:20,2,6,5\noffsets:2,1,9,8\nindex:3\n"
    "flat\nbounds:30,2,3,3\nrotate:false\nsplit:1,1,1,1\npad:0,0,0,0\noffsets:1,2,6,7\n";

// The text with every LF replaced by another line end.
std::string withLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

class AtlasReaders : public testsupport::EngineStatics {
protected:
    static std::shared_ptr<BitmapData> image() { return std::make_shared<BitmapData>(64, 64, true, 0xFF102030); }

    void SetUp() override {
        EngineStatics::SetUp();
        runtime::setTraceSink([this](const std::string& line) { traced.push_back(line); });
    }
    void TearDown() override {
        runtime::setTraceSink(nullptr);
        EngineStatics::TearDown();
    }
    std::vector<std::string> traced;

    static void expectFrame(const TovFrame& f, const Expected& e, const char* what) {
        SCOPED_TRACE(std::string(what) + " / " + e.name);
        ASSERT_TRUE(f.name.has_value());
        EXPECT_EQ(*f.name, e.name);
        EXPECT_EQ((std::vector<double>{f.frame->x, f.frame->y, f.frame->width, f.frame->height}),
                  (std::vector<double>{e.x, e.y, e.w, e.h}));
        EXPECT_EQ(f.angle, e.angle);
        EXPECT_EQ(f.sourceSize->get_x(), e.sourceW);
        EXPECT_EQ(f.sourceSize->get_y(), e.sourceH);
        EXPECT_EQ(f.offset->get_x(), e.offsetX);
        EXPECT_EQ(f.offset->get_y(), e.offsetY);
    }
};

}  // namespace

TEST_F(AtlasReaders, EveryFormatOnOneTable) {
    const Case cases[] = {
        {"TexturePacker JSON, rotated",
         TovAtlasFrames::fromTexturePackerJson,
         kJsonRotated,
         {{"r", 1, 2, 20, 10, -90, 10, 20, 0, 0}}},
        {"TexturePacker JSON, hash in the order written; an entry without its frame left out",
         TovAtlasFrames::fromTexturePackerJson,
         kJsonHash,
         {{"b", 0, 0, 4, 4, 0, 6, 5, 1, 1}, {"a", 4, 0, 4, 4, 0, 4, 4, 0, 0}}},
        {"TexturePacker XML, rotated (stored 10 x 20, upright 20 x 10), trimmed, and a source size without offset",
         TovAtlasFrames::fromTexturePackerXml,
         R"(<TextureAtlas imagePath="a.png"><sprite n="r" x="1" y="2" w="10" h="20" r="y"/>)"
         R"(<sprite n="t" x="0" y="0" w="4" h="4" oX="2" oY="3" oW="9"/>)"
         R"(<sprite n="u" x="4" y="0" w="4" h="4" oW="9" oH="7"/></TextureAtlas>)",
         {{"r", 1, 2, 10, 20, -90, 20, 10, 0, 0}, {"t", 0, 0, 4, 4, 0, 9, 0, 2, 3}, {"u", 4, 0, 4, 4, 0, 9, 7, 0, 0}}},
        {"Sparrow, rotated untrimmed and trimmed",
         TovAtlasFrames::fromSparrow,
         R"(<TextureAtlas><SubTexture name="r" x="1" y="2" width="10" height="20" rotated="true"/>)"
         R"(<Other name="ignored" x="0" y="0" width="1" height="1"/>)"
         R"(<SubTexture name="t" x="1.5" y="2" width="10" height="20" frameX="-2" frameY="-3" frameWidth="14")"
         R"( frameHeight="25" rotated="true"/></TextureAtlas>)",
         {{"r", 1, 2, 10, 20, -90, 20, 10, 0, 0}, {"t", 1.5, 2, 10, 20, -90, 14, 25, 2, 3}}},
        {"LibGDX, older header", TovAtlasFrames::fromLibGdx, kLibGdxOld, {{"r", 1, 2, 20, 10, 90, 10, 20, 0, 0}}},
        {"LibGDX, header with its size line; the offset counted from the bottom; an incomplete region left out",
         TovAtlasFrames::fromLibGdx,
         kLibGdxSizeLine,
         {{"plain", 3, 4, 5, 6, 0, 7, 8, 1, 0}}},
        {"SpriteSheetPacker; an empty line is a frame without size; two blanks shift the values",
         TovAtlasFrames::fromSpriteSheetPacker,
         "a = 1 2 3 4\n\nb = 5  6 7 8\nloose\n",
         {{"a", 1, 2, 3, 4, 0, 3, 4, 0, 0},
          {"", 0, 0, 0, 0, 0, 0, 0, 0, 0},
          {"b", 5, 0, 6, 7, 0, 6, 7, 0, 0},
          {"loose", 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        auto bitmap = image();
        auto frames = c.read(bitmap, c.description);
        ASSERT_TRUE(frames) << c.what;
        ASSERT_EQ(frames->frames.size(), c.frames.size()) << c.what;
        for (size_t i = 0; i < c.frames.size(); ++i) expectFrame(*frames->frames[i], c.frames[i], c.what);
        // Read again (any description, any format): the same collection, unchanged.
        EXPECT_EQ(TovAtlasFrames::fromSpriteSheetPacker(bitmap, "x = 0 0 1 1"), frames) << c.what;
        EXPECT_EQ(frames->frames.size(), c.frames.size()) << c.what;
        EXPECT_EQ(frames->parent->get_atlasFrames(), frames) << c.what;
    }
}

TEST_F(AtlasReaders, MissingImageOrDescriptionAndUnreadableText) {
    EXPECT_EQ(TovAtlasFrames::fromSparrow(std::string("no such image"), "<a/>"), nullptr);
    auto bitmap = image();
    EXPECT_EQ(TovAtlasFrames::fromSparrow(bitmap, std::nullopt), nullptr);

    try {
        TovAtlasFrames::fromSparrow(
            bitmap, R"(<TextureAtlas><SubTexture name="s" y="0" width="1" height="1"/></TextureAtlas>)");
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "SubTexture is missing attribute x");
    }
    // The collection made before the error stays with the graphic, without frames.
    EXPECT_EQ(TovAtlasFrames::fromSparrow(bitmap, "<b/>")->frames.size(), 0u);
    try {
        TovAtlasFrames::fromSparrow(image(),
                                    R"(<T><SubTexture name="s" x="0" y="0" width="1" height="1" frameX="0"/></T>)");
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "SubTexture is missing attribute frameY");
    }

    auto other = image();
    EXPECT_THROW(TovAtlasFrames::fromTexturePackerJson(other, "{\"frames\": ["), runtime::Error);
    EXPECT_THROW(TovAtlasFrames::fromTexturePackerXml(image(), "<a><b></a>"), runtime::Error);
    auto kept = TovAtlasFrames::fromTexturePackerJson(other, kJsonRotated);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->frames.empty());
    // Text that is JSON but not the expected shape gives no frames and no error.
    EXPECT_TRUE(TovAtlasFrames::fromTexturePackerJson(image(), R"({"frames": 3})")->frames.empty());
    EXPECT_TRUE(TovAtlasFrames::fromTexturePackerJson(image(), R"([1, 2])")->frames.empty());
}

TEST_F(AtlasReaders, RectanglesOutsideTheImageAreClippedAndAbsurdSizesLeftOut) {
    auto frames = TovAtlasFrames::fromSpriteSheetPacker(
        image(), "edge = 60 -5 10 10\nfar = 100 100 5 5\nhuge = 0 0 2147483647 2147483647\nok = 1 1 2 2");
    ASSERT_EQ(frames->frames.size(), 3u);  // "huge" would need a 2147483647-pixel square to paint
    auto* edge = frames->frames[0].get();
    EXPECT_EQ((std::vector<double>{edge->frame->x, edge->frame->y, edge->frame->width, edge->frame->height}),
              (std::vector<double>{60, 0, 4, 5}));
    auto* far = frames->frames[1].get();
    EXPECT_EQ(far->frame->width, 0);
    EXPECT_EQ(far->frame->height, 0);
    EXPECT_EQ(*frames->frames[2]->name, "ok");

    // Not-a-number sizes from decimal attributes: the entry is left out.
    auto sparrow =
        TovAtlasFrames::fromSparrow(image(), R"(<T><SubTexture name="n" x="a" y="0" width="b" height="1"/></T>)");
    EXPECT_TRUE(sparrow->frames.empty());
}

TEST_F(AtlasReaders, DimensionsOfALine) {
    struct Line {
        const char* text;
        int first, second;
    };
    const Line lines[] = {
        {"  orig:0x10, 7", 16, 7}, {"  orig: 0x10, 7", 0, 7}, {"  xy: 2, 30", 2, 30}, {"size: 12", 0, 0}, {"", 0, 0}};
    for (const auto& l : lines) {
        std::vector<int32_t> size;  // grows to two elements
        auto& out = TovAtlasFrames::getDimensions(l.text, size);
        EXPECT_EQ(&out, &size);
        EXPECT_EQ(size, (std::vector<int32_t>{l.first, l.second})) << l.text;
    }
}

TEST_F(AtlasReaders, BordersMakeAndFindTheirOwnCollection) {
    auto bitmap = image();
    auto frames = TovAtlasFrames::fromSpriteSheetPacker(bitmap, "a = 0 0 8 8\nb = 8 0 8 8");
    auto border = TovPoint::get(1, 1);
    auto bordered = std::dynamic_pointer_cast<TovAtlasFrames>(frames->addBorder(*border));
    ASSERT_TRUE(bordered);
    ASSERT_EQ(bordered->frames.size(), 2u);
    EXPECT_EQ(*bordered->frames[1]->name, "b");
    EXPECT_EQ(bordered->frames[1]->frame->x, 9);
    EXPECT_EQ(bordered->frames[1]->frame->width, 6);
    auto nearly = TovPoint::get(1.00000005, 1);
    EXPECT_EQ(TovAtlasFrames::findFrame(*frames->parent, nearly.get()), bordered);
    EXPECT_EQ(frames->addBorder(*border), bordered);  // found again, not cut twice
    EXPECT_EQ(TovAtlasFrames::findFrame(*frames->parent), frames);
}

TEST_F(AtlasReaders, TexturePackerJsonHashReadsEntryByEntryLikeTheList) {
    // The hash form is walked in the order written and never searched by name: a name given twice
    // keeps its first entry, exactly as in the list form; members other than "frames" are skipped and
    // a "frames" written twice keeps the last.
    auto entry = [](int x) {
        return R"({"frame":{"x":)" + std::to_string(x) +
               R"(,"y":0,"w":2,"h":2},"sourceSize":{"w":2,"h":2},)"
               R"("spriteSourceSize":{"x":0,"y":0}})";
    };
    auto named = [&](const std::string& name, int x) {
        std::string e = entry(x);
        return R"({"filename":")" + name + "\"," + e.substr(1);
    };
    const std::string hash = R"({"frames":{"z":)" + entry(9) + R"(},"meta":{"frames":{"no":)" + entry(1) +
                             R"(}},"frames":{"c":)" + entry(0) + R"(,"a":)" + entry(2) + R"(,"b":[[{"x":1}]],"a":)" +
                             entry(4) + R"(,"d":)" + entry(6) + "}}";
    const std::string list = R"({"frames":[)" + named("c", 0) + "," + named("a", 2) + R"(,[1],)" + named("a", 4) + "," +
                             named("d", 6) + "]}";
    for (const std::string& text : {hash, list}) {
        auto frames = TovAtlasFrames::fromTexturePackerJson(image(), text);
        ASSERT_EQ(frames->frames.size(), 3u) << text;
        const Expected expected[] = {
            {"c", 0, 0, 2, 2, 0, 2, 2, 0, 0}, {"a", 2, 0, 2, 2, 0, 2, 2, 0, 0}, {"d", 6, 0, 2, 2, 0, 2, 2, 0, 0}};
        for (size_t i = 0; i < 3; ++i) expectFrame(*frames->frames[i], expected[i], text.c_str());
    }
}

TEST_F(AtlasReaders, LibGdxAsItsPackerWritesIt) {
    const std::vector<Expected> skin = {{"button", 1, 2, 12, 10, 0, 14, 13, 1, 1},
                                        {"knob", 20, 2, 8, 6, 90, 10, 12, 1, 1},
                                        {"dot", 40, 40, 3, 3, 0, 3, 3, 0, 0}};
    const std::vector<Expected> newer = {{"plain", 1, 2, 5, 6, 0, 5, 6, 0, 0},
                                         {"turned", 10, 2, 7, 4, 90, 4, 7, 0, 0},
                                         {"trimmed", 20, 2, 6, 5, 0, 9, 8, 2, 2},
                                         {"flat", 30, 2, 3, 3, 0, 6, 7, 1, 2}};
    struct LibGdxCase {
        const char* what;
        std::string imageKey;  // the graphic's key; empty for an image without a name
        std::string description;
        std::vector<Expected> frames;
        size_t traces;  // one when the regions of other pages were skipped
    };
    const LibGdxCase cases[] = {
        {"older layout, split and pad lines, two pages: an image without a name reads the first", "", kSkin, skin, 1},
        {"the same saved with CR LF", "", withLineEnds(kSkin, "\r\n"), skin, 1},
        {"the same saved with CR alone", "", withLineEnds(kSkin, "\r"), skin, 1},
        {"the page named as the image", "assets/ui/far.png", kSkin, {{"faraway", 0, 0, 4, 4, 0, 4, 4, 0, 0}}, 1},
        {"the page named as the image, its id in a library",
         "ui:far.png",
         kSkin,
         {{"faraway", 0, 0, 4, 4, 0, 4, 4, 0, 0}},
         1},
        {"no page named as the image: the first", "assets/ui/other.png", kSkin, skin, 1},
        {"newer layout with lines left out and the turn in degrees", "", kNewerLayout, newer, 0},
        {"the newer layout with CR LF", "", withLineEnds(kNewerLayout, "\r\n"), newer, 0},
        {"the newer layout with CR alone", "", withLineEnds(kNewerLayout, "\r"), newer, 0},
    };
    for (const auto& c : cases) {
        traced.clear();
        auto bitmap = image();
        auto graphic = c.imageKey.empty() ? TovG::bitmap->add(bitmap) : TovG::bitmap->add(bitmap, false, c.imageKey);
        auto frames = TovAtlasFrames::fromLibGdx(graphic, c.description);
        ASSERT_TRUE(frames) << c.what;
        ASSERT_EQ(frames->frames.size(), c.frames.size()) << c.what;
        for (size_t i = 0; i < c.frames.size(); ++i) expectFrame(*frames->frames[i], c.frames[i], c.what);
        EXPECT_EQ(traced.size(), c.traces) << c.what;
    }

    traced.clear();
    TovAtlasFrames::fromLibGdx(TovG::bitmap->add(image(), false, "far.png"), kSkin);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(
        traced[0].find("read the regions of page far.png for image far.png; 3 regions of its other pages skipped"),
        std::string::npos)
        << traced[0];
}

TEST_F(AtlasReaders, LibGdxRegionsOfOneNameGiveTheFrameOfTheLowestIndex) {
    // An animation's frames share a name and are told apart by "index"; the packer's reader puts the
    // lowest first (no index line counts as -1; of equal ones the first written), and that region is
    // the frame of the name. Names are read without blanks at either end.
    auto region = [](const std::string& nameLine, int x, const char* index) {
        return nameLine + "\n  rotate: false\n  xy: " + std::to_string(x) +
               ", 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n" +
               (index ? std::string("  index: ") + index + "\n" : std::string());
    };
    const std::string text = "\nanim.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n" +
                             region("run", 8, "8") + region("run", 0, "0") + region("run", 4, "4") +
                             region("still", 20, "-1") + region(" still ", 24, nullptr) + region("jump", 30, "1") +
                             region("jump", 40, nullptr);
    auto frames = TovAtlasFrames::fromLibGdx(TovG::bitmap->add(image(), false, "anim.png"), text);
    ASSERT_EQ(frames->frames.size(), 3u);
    const Expected expected[] = {{"run", 0, 0, 4, 4, 0, 4, 4, 0, 0},
                                 {"still", 20, 0, 4, 4, 0, 4, 4, 0, 0},
                                 {"jump", 40, 0, 4, 4, 0, 4, 4, 0, 0}};
    for (size_t i = 0; i < 3; ++i) expectFrame(*frames->frames[i], expected[i], "lowest index");
    EXPECT_EQ(frames->getByName("run"), frames->frames[0]);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("anim.png: 4 regions give no frame, their names taken by the region of the lowest index"),
              std::string::npos)
        << traced[0];
}

TEST_F(AtlasReaders, XmlReadsInEveryEncodingPugixmlConverts) {
    // One sprite in each XML format, declared in the encoding it is saved in; "Fl\u00FCgel" needs
    // two bytes in UTF-8 and one in Latin-1, the emoji a surrogate pair in UTF-16.
    const std::u32string sparrow =
        U"<?xml version=\"1.0\" encoding=\"@\"?>\r\n<TextureAtlas imagePath=\"flash.png\">\r\n"
        U"  <SubTexture name=\"Fl\u00FCgel$\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" frameX=\"-1\" "
        U"frameY=\"-2\" frameWidth=\"5\" frameHeight=\"7\"/>\r\n</TextureAtlas>\r\n";
    const std::u32string texturePacker =
        U"<?xml version=\"1.0\" encoding=\"@\"?>\r\n<TextureAtlas imagePath=\"a.png\">\r\n"
        U"  <sprite n=\"Fl\u00FCgel$\" x=\"1\" y=\"2\" w=\"3\" h=\"4\" oX=\"1\" oY=\"2\" oW=\"5\" oH=\"7\"/>\r\n"
        U"</TextureAtlas>\r\n";
    // The document with its encoding's name and the name's tail put in.
    auto text = [](std::u32string document, std::u32string_view encoding, std::u32string_view tail) {
        document.replace(document.find(U'@'), 1, encoding);
        document.replace(document.find(U'$'), 1, tail);
        return document;
    };
    auto latin1 = [](const std::u32string& text) { return std::string(text.begin(), text.end()); };
    const std::u32string emoji = U" \U0001F600";
    struct Saved {
        const char* what;
        std::function<std::string(const std::u32string&)> save;
        std::u32string encoding, tail;
    };
    using platform::text::Utf8, testsupport::utf16Bytes, testsupport::utf16Units, testsupport::utf32Bytes;
    const Saved saved[] = {
        {"UTF-8", [](const auto& t) { return Utf8::encode(t); }, U"UTF-8", emoji},
        {"UTF-8 with its mark", [](const auto& t) { return "\xEF\xBB\xBF" + Utf8::encode(t); }, U"utf-8", emoji},
        {"UTF-8 declared as utf8", [](const auto& t) { return Utf8::encode(t); }, U"utf8", emoji},
        {"UTF-8 still declaring UTF-16", [](const auto& t) { return Utf8::encode(t); }, U"UTF-16", emoji},
        {"UTF-16 LE", [](const auto& t) { return utf16Bytes(utf16Units(t), false); }, U"utf-16", emoji},
        {"UTF-16 BE", [](const auto& t) { return utf16Bytes(utf16Units(t), true); }, U"UTF-16", emoji},
        {"UTF-16 LE without a mark", [](const auto& t) { return utf16Bytes(utf16Units(t), false, false); }, U"UTF-16LE",
         emoji},
        {"UTF-32 LE", [](const auto& t) { return utf32Bytes(t, false); }, U"UTF-32", emoji},
        {"UTF-32 BE", [](const auto& t) { return utf32Bytes(t, true); }, U"UTF-32", emoji},
        {"UTF-32 BE without a mark", [](const auto& t) { return utf32Bytes(t, true, false); }, U"UTF-32BE", emoji},
        {"Latin-1", latin1, U"ISO-8859-1", U""},
        {"Latin-1 named latin1", latin1, U"LATIN1", U""},
    };
    for (const auto& s : saved) {
        const std::string name = Utf8::encode(U"Fl\u00FCgel" + s.tail);
        const Expected expected{name, 1, 2, 3, 4, 0, 5, 7, 1, 2};
        auto frames = TovAtlasFrames::fromSparrow(image(), s.save(text(sparrow, s.encoding, s.tail)));
        ASSERT_EQ(frames->frames.size(), 1u) << s.what;
        expectFrame(*frames->frames[0], expected, s.what);
        frames = TovAtlasFrames::fromTexturePackerXml(image(), s.save(text(texturePacker, s.encoding, s.tail)));
        ASSERT_EQ(frames->frames.size(), 1u) << s.what;
        expectFrame(*frames->frames[0], expected, s.what);
    }

    // pugixml would read these as UTF-8 without a word: they are refused by the name declared.
    for (const char* encoding : {"Shift_JIS", "windows-1252", "Latin-1", "ISO8859-1"}) {
        try {
            TovAtlasFrames::fromSparrow(
                image(), std::string("<?xml version=\"1.0\" encoding = '") + encoding + "' ?><TextureAtlas/>");
            ADD_FAILURE() << encoding << ": no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.what(), std::string("Unsupported XML encoding: ") + encoding);
        }
    }
}

TEST_F(AtlasReaders, XmlIsReadUpToItsFirstNulCharacter) {
    // What follows the first NUL character is not read, as in the text of a C string, whatever the
    // encoding: a UTF-16 or UTF-32 text holds zero bytes long before its first NUL character.
    const std::u16string atlas =
        u"<TextureAtlas><SubTexture name=\"s\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
        u"</TextureAtlas>";
    const std::u16string after = u"<<not XML";
    std::u32string atlas32(atlas.begin(), atlas.end()), after32(after.begin(), after.end());
    const std::string texts[] = {
        std::string(atlas.begin(), atlas.end()) + '\0' + std::string(after.begin(), after.end()),
        testsupport::utf16Bytes(atlas + u'\0' + after, false),
        testsupport::utf16Bytes(atlas + u'\0' + after, true, false),
        testsupport::utf32Bytes(atlas32 + U'\0' + after32, false),
    };
    for (const auto& text : texts) {
        auto frames = TovAtlasFrames::fromSparrow(image(), text);
        ASSERT_EQ(frames->frames.size(), 1u);
        expectFrame(*frames->frames[0], {"s", 1, 2, 3, 4, 0, 3, 4, 0, 0}, "before the NUL");
    }
    // A declaration cut short by a NUL is no declaration: the text is not XML, whatever name follows.
    try {
        TovAtlasFrames::fromSparrow(
            image(), std::string("<?xml version=\"1.0\"") + '\0' + " encoding=\"Shift_JIS\"?><TextureAtlas/>");
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Invalid XML: ", 0), 0u) << e.what();
    }
}

namespace {

// What a description means for one sprite, in the upright sprite's terms.
struct Sprite {
    int x, y;              // where the stored pixels start in the image (they may reach past it)
    int w, h;              // the stored pixels' size upright
    int turn;              // how they are stored: 0, or a quarter turn clockwise (1) or anticlockwise (-1)
    int offsetX, offsetY;  // where they sit in the whole sprite, from its top-left corner
    int sourceW, sourceH;
};

std::string texturePackerJson(const Sprite& s) {
    return R"({"frames":{"s":{"frame":{"x":)" + std::to_string(s.x) + R"(,"y":)" + std::to_string(s.y) + R"(,"w":)" +
           std::to_string(s.w) + R"(,"h":)" + std::to_string(s.h) + R"(},"rotated":)" + (s.turn ? "true" : "false") +
           R"(,"trimmed":true,"spriteSourceSize":{"x":)" + std::to_string(s.offsetX) + R"(,"y":)" +
           std::to_string(s.offsetY) + R"(,"w":)" + std::to_string(s.w) + R"(,"h":)" + std::to_string(s.h) +
           R"(},"sourceSize":{"w":)" + std::to_string(s.sourceW) + R"(,"h":)" + std::to_string(s.sourceH) + "}}}}";
}

std::string libGdx(const Sprite& s) {
    return "\nskin.png\nsize: 64, 64\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\ns\n  rotate: " +
           std::string(s.turn ? "true" : "false") + "\n  xy: " + std::to_string(s.x) + ", " + std::to_string(s.y) +
           "\n  size: " + std::to_string(s.w) + ", " + std::to_string(s.h) + "\n  orig: " + std::to_string(s.sourceW) +
           ", " + std::to_string(s.sourceH) + "\n  offset: " + std::to_string(s.offsetX) + ", " +
           std::to_string(s.sourceH - s.offsetY - s.h) + "\n  index: -1\n";
}

std::string sparrow(const Sprite& s) {
    const int storedW = s.turn ? s.h : s.w, storedH = s.turn ? s.w : s.h;
    return R"(<TextureAtlas><SubTexture name="s" x=")" + std::to_string(s.x) + R"(" y=")" + std::to_string(s.y) +
           R"(" width=")" + std::to_string(storedW) + R"(" height=")" + std::to_string(storedH) + R"(" frameX=")" +
           std::to_string(-s.offsetX) + R"(" frameY=")" + std::to_string(-s.offsetY) + R"(" frameWidth=")" +
           std::to_string(s.sourceW) + R"(" frameHeight=")" + std::to_string(s.sourceH) + R"(")" +
           (s.turn ? R"( rotated="true")" : "") + "/></TextureAtlas>";
}

// Untrimmed: the whole sprite is the stored pixels.
std::string texturePackerXml(const Sprite& s) {
    const int storedW = s.turn ? s.h : s.w, storedH = s.turn ? s.w : s.h;
    return R"(<TextureAtlas><sprite n="s" x=")" + std::to_string(s.x) + R"(" y=")" + std::to_string(s.y) + R"(" w=")" +
           std::to_string(storedW) + R"(" h=")" + std::to_string(storedH) + R"(")" + (s.turn ? R"( r="y")" : "") +
           "/></TextureAtlas>";
}

// Pixel (x, y) is 0xFF00xxyy: every pixel names where it is.
std::shared_ptr<BitmapData> numbered() {
    auto b = std::make_shared<BitmapData>(64, 64, true, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) b->setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(x) << 8) | y);
    return b;
}

// The pixel of the image that the description puts at (i, j) of the upright sprite; 0 where it
// puts none, or one outside the image.
uint32_t expectedAt(const Sprite& s, int i, int j) {
    const int a = i - s.offsetX, b = j - s.offsetY;
    if (a < 0 || b < 0 || a >= s.w || b >= s.h) return 0;
    int x = s.x + a, y = s.y + b;
    if (s.turn == 1) x = s.x + s.h - 1 - b, y = s.y + a;   // upright top row stored as the right column
    if (s.turn == -1) x = s.x + b, y = s.y + s.w - 1 - a;  // upright top row stored as the left column
    if (x < 0 || y < 0 || x >= 64 || y >= 64) return 0;
    return 0xFF000000u | (static_cast<uint32_t>(x) << 8) | static_cast<uint32_t>(y);
}

}  // namespace

TEST_F(AtlasReaders, EveryPixelLandsWhereTheDescriptionPutsIt) {
    struct Placement {
        const char* what;
        Reader read;
        std::string (*write)(const Sprite&);
        Sprite sprite;
    };
    // Trimmed sprites of 9 x 13 holding 6 x 10 stored pixels at (2, 1).
    auto trimmed = [](int x, int y, int turn) { return Sprite{x, y, 6, 10, turn, 2, 1, 9, 13}; };
    const Placement placements[] = {
        {"TexturePacker JSON, turned, clipped on the right", TovAtlasFrames::fromTexturePackerJson, texturePackerJson,
         trimmed(58, 3, 1)},
        {"TexturePacker JSON, turned, clipped at the bottom", TovAtlasFrames::fromTexturePackerJson, texturePackerJson,
         trimmed(5, 60, 1)},
        {"TexturePacker JSON, turned, clipped on the left", TovAtlasFrames::fromTexturePackerJson, texturePackerJson,
         trimmed(-4, 20, 1)},
        {"TexturePacker JSON, turned, clipped at the top", TovAtlasFrames::fromTexturePackerJson, texturePackerJson,
         trimmed(20, -3, 1)},
        {"TexturePacker JSON, clipped on the left and at the top", TovAtlasFrames::fromTexturePackerJson,
         texturePackerJson, trimmed(-3, -2, 0)},
        {"TexturePacker JSON, clipped on the right and at the bottom", TovAtlasFrames::fromTexturePackerJson,
         texturePackerJson, trimmed(61, 57, 0)},
        {"LibGDX, trimmed, inside", TovAtlasFrames::fromLibGdx, libGdx, trimmed(10, 10, 0)},
        {"LibGDX, turned, inside", TovAtlasFrames::fromLibGdx, libGdx, trimmed(10, 10, -1)},
        {"LibGDX, turned, clipped on the right", TovAtlasFrames::fromLibGdx, libGdx, trimmed(60, 3, -1)},
        {"LibGDX, turned, clipped at the bottom", TovAtlasFrames::fromLibGdx, libGdx, trimmed(5, 61, -1)},
        {"LibGDX, turned, clipped on the left", TovAtlasFrames::fromLibGdx, libGdx, trimmed(-2, 30, -1)},
        {"LibGDX, turned, clipped at the top", TovAtlasFrames::fromLibGdx, libGdx, trimmed(30, -4, -1)},
        {"Sparrow, turned, clipped on the right", TovAtlasFrames::fromSparrow, sparrow, trimmed(58, 40, 1)},
        {"TexturePacker XML, turned, untrimmed", TovAtlasFrames::fromTexturePackerXml, texturePackerXml,
         Sprite{30, 30, 6, 10, 1, 0, 0, 6, 10}},
    };
    for (const auto& p : placements) {
        traced.clear();
        const Sprite& s = p.sprite;
        auto frames = p.read(numbered(), p.write(s));
        ASSERT_EQ(frames->frames.size(), 1u) << p.what;
        auto upright = frames->frames[0]->paint();
        ASSERT_EQ(upright->get_width(), s.sourceW) << p.what;
        ASSERT_EQ(upright->get_height(), s.sourceH) << p.what;
        int wrong = 0, shown = 0;
        for (int j = 0; j < s.sourceH; ++j) {
            for (int i = 0; i < s.sourceW; ++i) {
                const uint32_t want = expectedAt(s, i, j);
                shown += want != 0;
                if (upright->getPixel32(i, j) != want && wrong++ < 3)
                    ADD_FAILURE() << p.what << ": at (" << i << ", " << j << ") " << std::hex
                                  << upright->getPixel32(i, j) << " instead of " << want;
            }
        }
        EXPECT_EQ(wrong, 0) << p.what;
        EXPECT_GT(shown, 0) << p.what;
        const bool fits = shown == s.w * s.h;
        EXPECT_EQ(traced.size(), fits ? 0u : 1u) << p.what;
    }
}

TEST_F(AtlasReaders, ADescriptionThatDoesNotFitItsImageIsTracedOnce) {
    struct Unfit {
        const char* what;
        Reader read;
        std::string description;
    };
    const Unfit cases[] = {
        {"past the right and the left", TovAtlasFrames::fromSpriteSheetPacker,
         "a = 60 0 8 8\nb = -1 0 4 4\nc = 0 0 4 4"},
        // x + width beyond the doubles: the region keeps nothing of the image.
        {"a width of no finite size", TovAtlasFrames::fromSparrow,
         R"(<T><SubTexture name="a" x="0" y="0" width="1e999" height="4" frameX="0" frameY="0" frameWidth="8")"
         R"( frameHeight="8"/></T>)"},
    };
    for (const auto& c : cases) {
        traced.clear();
        TovG::bitmap->clearCache();  // a new image under the same key
        auto frames = c.read(TovG::bitmap->add(image(), false, "sheet.png"), c.description);
        ASSERT_EQ(traced.size(), 1u) << c.what;
        EXPECT_NE(traced[0].find("Atlas description does not fit its image sheet.png (64 x 64)"), std::string::npos)
            << traced[0];
        EXPECT_LE(frames->frames[0]->frame->width, 4) << c.what;
    }
}

TEST_F(AtlasReaders, FramesAreBoundedByTheirPixelsAsImagesAre) {
    // A long strip decodes (16 x 17,024 is a real tile sheet's shape), so its frames are read; a frame
    // is refused as an image is, by its whole sprite's pixels (at most 16,777,216) and a finite size.
    auto tall = TovG::bitmap->add(std::make_shared<BitmapData>(16, 17024, true, 0xFF102030), false, "tall\n.png");
    auto trimmed = [](const char* name, const char* w, const char* h) {
        return std::string(R"(<SubTexture name=")") + name +
               R"(" x="0" y="0" width="1" height="1" frameX="0" frameY="0" frameWidth=")" + w + R"(" frameHeight=")" +
               h + R"("/>)";
    };
    auto frames = TovAtlasFrames::fromSparrow(
        tall, "<T>" + std::string(R"(<SubTexture name="strip" x="0" y="0" width="16" height="17024"/>)") +
                  trimmed("square", "4096", "4096") + trimmed("over", "4097", "4096") +
                  R"(<SubTexture name="endless" x="0" y="0" width="1" height="1e999"/>)" +
                  trimmed("wide", "17000", "1") + "</T>");
    std::vector<std::string> names;
    for (const auto& f : frames->frames) names.push_back(*f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"strip", "square", "wide"}));
    EXPECT_EQ(frames->frames[0]->paint()->get_height(), 17024);
    // Told once for the description, its image's name made fit for one line.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("Atlas description of image tall\\n.png leaves out frame over (4097 x 4096)"),
              std::string::npos)
        << traced[0];
}

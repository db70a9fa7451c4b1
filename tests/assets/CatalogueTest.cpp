/*
 * Checks the embedded assets against the committed assets/ folder: expected ids, types and counts
 * come from walking that folder, expected contents from reading its files. The first tests go
 * straight to the resource table and to the rules that turn an asset id into class and resource
 * names. The next ones ask a DefaultAssetLibrary made on the spot, with no registration. The last
 * group goes through the static Assets registry, whose library, cache and trace sink outlive a
 * test, so its fixture installs and clears them around each one. The source tree has to be present
 * at run time, since files are opened below BRINDLE_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "platform/assets/Assets.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "shell/DefaultAssetLibrary.h"

using platform::assets::Assets;
using platform::assets::AssetType;
using platform::assets::Resources;

namespace {

// Binary mode keeps CR LF as stored, which the byte-for-byte comparisons need. A file that cannot
// be opened gives an empty string, not an error.
std::string readCommitted(const std::string& rel) {
    std::ifstream in(std::string(BRINDLE_SOURCE_DIR) + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the committed assets/ folder holds: every file (hidden ones are not embedded), and the asset id
// and type of each file that stands for an id (engine-class resources under classes/ have none).
struct Committed {
    // Includes the files under classes/, so it can be larger than ids.size().
    size_t files = 0;
    std::map<std::string, AssetType> ids;
};
Committed committedAssets() {
    namespace fs = std::filesystem;
    Committed out;
    fs::path root = fs::path(BRINDLE_SOURCE_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Only the file's own name is tested for the leading dot; a visible file inside a hidden
        // directory would still count.
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
        ++out.files;
        // The generic form has forward slashes on every platform, as the asset ids and the prefix
        // tests below do.
        std::string rel = fs::relative(entry.path(), root).generic_string();
        // Comes after the count on purpose: these files have a resource but no id.
        if (rel.starts_with("classes/")) continue;
        std::string ext = entry.path().extension().string();
        // The comparison is case-sensitive, and whatever is not one of the three known extensions
        // is TEXT, including .json, .tmx and files with no extension.
        AssetType type = ext == ".png"   ? AssetType::IMAGE
                         : ext == ".ogg" ? AssetType::SOUND
                         : ext == ".ttf" ? AssetType::FONT
                                         : AssetType::TEXT;
        // The engine's files keep their path as id, the others get a prefix:
        // "tovrina/sounds/beep.ogg" stays as it is, "data.json" becomes "assets/data.json".
        out.ids[rel.starts_with("tovrina/") ? rel : "assets/" + rel] = type;
    }
    return out;
}

TEST(Resources, TableHoldsEveryResourceOnceAndLooksUpExactNames) {
    auto names = Resources::names();
    EXPECT_EQ(names.size(), committedAssets().files);
    // The count alone would miss one name listed twice while another is absent; the set drops
    // repeats, so equal sizes mean that no name repeats.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Every asset class of the catalogue has its resource.
    DefaultAssetLibrary lib;
    for (const auto& [id, asset] : lib.className) EXPECT_TRUE(Resources::has(asset.resourceName)) << id;
    for (const char* engine :
         {"__ASSET__:bitmap_tovrina__TovSprite_GraphicDefault", "__ASSET__:sound_tovrina_addons_text_TypeSound",
          "__ASSET__:bitmap_tovrina_input_mouse__TovMouse_GraphicCursor", "__ASSET__:bitmap_tovrina_system_GraphicLogo",
          "__ASSET__:file_tovrina_system_VirtualInputData", "__ASSET__:bitmap_tovrina_tile_GraphicAutoAlt"}) {
        EXPECT_TRUE(Resources::has(engine)) << engine;
    }
    EXPECT_FALSE(Resources::lookup("__asset__:file___ASSET__assets_data_json"));  // case matters
    // One letter short of a real name: a prefix must not match.
    EXPECT_FALSE(Resources::lookup("__ASSET__:file___ASSET__assets_data_jso"));
    EXPECT_FALSE(Resources::lookup(""));
}

TEST(Resources, EachLookupIsAFreshCopyOfTheFile) {
    auto a = Resources::lookup("__ASSET__:file___ASSET__assets_data_json");
    auto b = Resources::lookup("__ASSET__:file___ASSET__assets_data_json");
    ASSERT_TRUE(a && b);
    std::string committed = readCommitted("assets/data.json");
    EXPECT_EQ(std::string(a->begin(), a->end()), committed);
    (*a)[0] = 'X';
    // The first copy now starts with 'X'. Neither the copy taken before the change nor a lookup
    // made after it may show that.
    EXPECT_EQ((*b)[0], '{');
    EXPECT_EQ(Resources::lookup("__ASSET__:file___ASSET__assets_data_json")->at(0), '{');
}

TEST(Resources, VirtualPadDescriptionHasItsElevenFrames) {
    auto bytes = Resources::lookup("__ASSET__:file_tovrina_system_VirtualInputData");
    ASSERT_TRUE(bytes);
    std::string text(bytes->begin(), bytes->end());
    // The size counts both characters of each CR LF, so a checkout or tool that converts line ends
    // breaks this test. The first line alone is 19 characters plus 2.
    EXPECT_EQ(text.size(), 217u);
    EXPECT_EQ(text.substr(0, 21), "base = 266 46 84 84\r\n");
    EXPECT_NE(text.find("y = 133 138 132 45\r\n"), std::string::npos);
}

TEST(Naming, ClassAndResourceNamesFollowTheIdRules) {
    // Slash, space and dot each become an underscore, behind a fixed prefix.
    EXPECT_EQ(EmbeddedAsset::classNameForId("assets/sprites/battle en.png"), "__ASSET__assets_sprites_battle_en_png");
    auto image = EmbeddedAsset::forId("assets/sprites/battle en.png", EmbeddedAssetKind::Image);
    // The resource name is a prefix for the kind followed by the class name. The three underscores
    // in a row are the one ending "bitmap_" and the two starting "__ASSET__".
    EXPECT_EQ(image.resourceName, "__ASSET__:bitmap___ASSET__assets_sprites_battle_en_png");
    EXPECT_EQ(EmbeddedAsset::forId("assets/music/theme.ogg", EmbeddedAssetKind::Sound).resourceName,
              "__ASSET__:sound___ASSET__assets_music_theme_ogg");
    // Fonts differ from the other kinds: their prefix is "EMB_font_", without a colon.
    EXPECT_EQ(EmbeddedAsset::forId("assets/font.ttf", EmbeddedAssetKind::Font).resourceName,
              "EMB_font___ASSET__assets_font_ttf");
    EXPECT_EQ(EmbeddedAsset::forId("assets/data.json", EmbeddedAssetKind::Data).resourceName,
              "__ASSET__:file___ASSET__assets_data_json");
    // An engine class is given by its dotted name, so the result has no second "__ASSET__" part;
    // the dots turn into underscores.
    EXPECT_EQ(EmbeddedAsset::resourceNameFor(EmbeddedAssetKind::Image, "tovrina.system.GraphicLogo"),
              "__ASSET__:bitmap_tovrina_system_GraphicLogo");
}

TEST(Catalogue, HoldsEveryCommittedAssetWithTheTypeOfItsFile) {
    DefaultAssetLibrary lib;
    auto committed = committedAssets();
    // Guards the comparisons below: with an empty folder, an empty catalogue would pass them.
    ASSERT_FALSE(committed.ids.empty());
    // Sets make the comparison independent of the order in which the catalogue lists its ids.
    auto listed = [&](std::optional<AssetType> type) {
        auto ids = lib.list(type);
        return std::set<std::string>(ids.begin(), ids.end());
    };
    auto expected = [&](std::initializer_list<AssetType> types) {
        std::set<std::string> out;
        for (const auto& [id, type] : committed.ids) {
            if (std::find(types.begin(), types.end(), type) != types.end()) out.insert(id);
        }
        return out;
    };
    const auto all = {AssetType::IMAGE, AssetType::SOUND, AssetType::FONT, AssetType::TEXT};
    EXPECT_EQ(listed(std::nullopt), expected(all));
    // BINARY lists every id whatever its type, even those whose getBytes is refused as an invalid
    // cast further down.
    EXPECT_EQ(listed(AssetType::BINARY), expected(all));
    for (AssetType type : all) EXPECT_EQ(listed(type), expected({type})) << platform::assets::assetTypeName(type);
    EXPECT_EQ(listed(AssetType::MUSIC), expected({AssetType::SOUND}));  // a sound can be played as music
    EXPECT_TRUE(listed(AssetType::MOVIE_CLIP).empty());
    EXPECT_TRUE(listed(AssetType::TEMPLATE).empty());
    // Checks the expectation itself, not the catalogue: map files must have been sorted under TEXT
    // by committedAssets.
    EXPECT_TRUE(expected({AssetType::TEXT}).count("assets/maps/0.tmx"));
}

TEST(Catalogue, ExistsFollowsTheTypeRules) {
    DefaultAssetLibrary lib;
    struct Case {
        const char* id;
        std::optional<AssetType> type;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {"assets/music/theme.ogg", AssetType::MUSIC, true},  {"assets/music/theme.ogg", AssetType::SOUND, true},
        {"assets/sounds/blip.ogg", AssetType::MUSIC, true},  {"assets/data.json", AssetType::BINARY, true},
        {"assets/data.json", std::nullopt, true},             {"assets/data.json", AssetType::TEXT, true},
        {"assets/data.json", AssetType::IMAGE, false},        {"assets/font.ttf", AssetType::TEXT, false},
        {"assets/sprites/ov.png", AssetType::TEXT, false},    {"assets/sounds/blip.ogg", AssetType::IMAGE, false},
        {"assets/sprites/ov.png", AssetType::MOVIE_CLIP, false}, {"assets/sprites/ov.png", AssetType::TEMPLATE, false},
        {"assets/nothing.png", std::nullopt, false},          {"assets/nothing.png", AssetType::BINARY, false},
        {"assets/nothing.png", AssetType::IMAGE, false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(lib.exists(c.id, c.type), c.expected) << c.id;
    // An id the catalogue does not hold is still reported as local, so isLocal cannot stand in for
    // exists.
    EXPECT_TRUE(lib.isLocal("assets/nothing.png", AssetType::IMAGE));
    for (const auto& id : lib.list(std::nullopt)) EXPECT_FALSE(lib.getPath(id)) << id;
}

TEST(Catalogue, AGetterOfAnotherKindIsAnInvalidCast) {
    DefaultAssetLibrary lib;
    // The failure after the call is needed because a getter that returns normally would otherwise
    // pass unnoticed. The message is compared too, so another runtime::Error does not count as the
    // cast error.
    auto expectCast = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), "Invalid Cast");
        }
    };
    expectCast([&] { lib.getBytes("assets/sprites/ov.png"); });
    expectCast([&] { lib.getText("assets/font.ttf"); });
    expectCast([&] { lib.getBitmapData("assets/data.json"); });
    expectCast([&] { lib.getSound("assets/sprites/ov.png"); });
    expectCast([&] { lib.getMusic("assets/maps/0.tmx"); });
    expectCast([&] { lib.getFont("assets/sounds/blip.ogg"); });
}

TEST(Catalogue, TwoLoadsOfOneImageShareNothing) {
    DefaultAssetLibrary lib;
    auto a = lib.getBitmapData("assets/sprites/ov.png");
    auto b = lib.getBitmapData("assets/sprites/ov.png");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    ASSERT_EQ(a->get_width(), 208);
    ASSERT_EQ(a->get_height(), 16);
    // Distinct objects could still point at one pixel buffer, so the buffers are compared as well;
    // the next check wants all 208 * 16 = 3328 pixels equal.
    EXPECT_NE(a->data(), b->data());
    EXPECT_TRUE(std::equal(a->data(), a->data() + 208 * 16, b->data()));
    a->setPixel32(0, 0, 0x12345678);
    EXPECT_NE(b->getPixel32(0, 0), 0x12345678u);
}

TEST(Catalogue, TextIsTheFileByteForByte) {
    DefaultAssetLibrary lib;
    for (const char* id : {"assets/maps/1.tmx", "assets/data.json"}) {
        auto text = lib.getText(id);
        ASSERT_TRUE(text) << id;
        // The id doubles as the path below the source folder because it starts with "assets/".
        // That would not work for a "tovrina/" id, whose file lies under assets/tovrina/.
        EXPECT_EQ(*text, readCommitted(id)) << id;
    }
    EXPECT_EQ(lib.getText("assets/maps/1.tmx")->substr(0, 5), "<?xml");
    // An unknown id gives an empty result, whereas an id of the wrong type throws.
    EXPECT_FALSE(lib.getText("assets/nothing.json"));
    auto bytes = lib.getBytes("assets/maps/0.tmx");
    EXPECT_EQ(bytes->position, 0u);
}

TEST(Catalogue, SoundsDecodeAndBrokenOnesFailWithTheirLength) {
    DefaultAssetLibrary lib;
    EXPECT_TRUE(lib.getSound("assets/sounds/blip.ogg"));
    EXPECT_TRUE(lib.getMusic("assets/music/secret.ogg"));
    try {
        // Six bytes that start like an Ogg file but hold no sound; the message must report that
        // same 6.
        createEmbeddedSoundFromBytes({'O', 'g', 'g', 'S', 0, 1}, false);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Could not load buffer with length: 6");
    }
    // An image that cannot be decoded is an image without content, not an error.
    auto broken = createEmbeddedImageFromBytes({1, 2, 3});
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->get_width(), 0);
}

// --- the registry over the catalogue ----------------------------------------------------------

class Registry : public ::testing::Test {
protected:
    // The reset comes first so that libraries or cached images left by an earlier test cannot
    // answer for this one. The sink captures this fixture and must be removed before the fixture
    // is destroyed, which TearDown does.
    void SetUp() override {
        Assets::reset();
        Assets::initialize(std::make_shared<DefaultAssetLibrary>());
        runtime::setTraceSink([this](const std::string& line) { traced.push_back(line); });
    }
    void TearDown() override {
        runtime::setTraceSink(nullptr);
        Assets::reset();
    }
    // The trace lines written since SetUp, in order; tests count them to see which calls reported
    // a miss.
    std::vector<std::string> traced;
};

TEST_F(Registry, CachesImagesOnlyWhenAskedAndUntilRemoved) {
    // Without asking, every call decodes a fresh image and nothing enters the cache.
    auto fresh = Assets::getBitmapData("assets/maps/tiles.png");
    ASSERT_TRUE(fresh);
    // The first image is still held by fresh, so the second cannot reuse its address and the
    // pointer comparison is reliable.
    EXPECT_NE(Assets::getBitmapData("assets/maps/tiles.png"), fresh);
    // The return value tells whether there was an entry to remove; false here proves that the two
    // calls above cached nothing.
    EXPECT_FALSE(Assets::cache.removeBitmapData("assets/maps/tiles.png"));

    auto a = Assets::getBitmapData("assets/maps/tiles.png", true);
    EXPECT_EQ(Assets::getBitmapData("assets/maps/tiles.png", true), a);
    // An id with the library name in front must hit the cache on its second request too.
    EXPECT_EQ(Assets::getBitmapData("default:assets/maps/tiles.png", true),
              Assets::getBitmapData("default:assets/maps/tiles.png", true));
    // A call that does not ask for the cache bypasses it even while it holds this image.
    EXPECT_NE(Assets::getBitmapData("assets/maps/tiles.png"), a);
    EXPECT_TRUE(Assets::cache.removeBitmapData("assets/maps/tiles.png"));
    EXPECT_FALSE(Assets::cache.removeBitmapData("assets/maps/tiles.png"));
    EXPECT_NE(Assets::getBitmapData("assets/maps/tiles.png", true), a);
}

TEST_F(Registry, AsksExistsWithTheOperationsTypeAndReportsMisses) {
    EXPECT_TRUE(Assets::exists("assets/data.json"));  // BINARY when no type is given
    EXPECT_FALSE(Assets::exists("assets/data.json", AssetType::IMAGE));
    // Asking exists is silent, also when the answer is no; the getters below are what report.
    EXPECT_TRUE(traced.empty());
    EXPECT_FALSE(Assets::getBitmapData("assets/data.json"));  // IMAGE is not allowed for a data file
    EXPECT_FALSE(Assets::getText("assets/sprites/ov.png"));
    // No library is registered under this name, so the lookup fails before any asset is
    // considered.
    EXPECT_FALSE(Assets::getBitmapData("elsewhere:assets/sprites/ov.png"));
    // One line for each failed getter: two ids of the wrong type and one unknown library.
    EXPECT_EQ(traced.size(), 3u);
    EXPECT_EQ(Assets::getText("assets/maps/2.tmx")->substr(0, 5), "<?xml");
    auto images = committedAssets().ids;
    EXPECT_EQ(Assets::list(AssetType::IMAGE).size(),
              std::count_if(images.begin(), images.end(), [](auto& e) { return e.second == AssetType::IMAGE; }));
    // A known id read as raw bytes passes exists, and the catalogue refuses the cast.
    EXPECT_THROW(Assets::getBytes("assets/sprites/ov.png"), runtime::Error);
}

}  // namespace

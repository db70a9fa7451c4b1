/*
 * Tests DefaultAssetLibrary from two sides: loads that a worker carries out and poll() delivers,
 * and the manifest file that adds ids to the embedded ones. The load tests share the library's
 * static counters and worker, so they poll until both are settled. The manifest tests run in a
 * temporary current directory and judge the result by the registered ids and by the traced lines.
 * The last one follows bad images from the manifest through the level loader to its tile maps.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <zlib.h>

#include "platform/assets/Assets.h"
#include "runtime/Trace.h"
#include "shell/DefaultAssetLibrary.h"
#include "tessik/TesTiled.h"
#include "tovrina/TovG.h"
#include "tovrina/tile/TovTilemap.h"

namespace {

// Polls as the platform does until every queued load is delivered. The bound (two minutes or more)
// only keeps a broken worker from hanging the run; no machine needs it.
void pollUntilDelivered() {
    // Running out of rounds raises no failure here; the caller's next expectation on the delivered
    // results does.
    for (int i = 0; i < 120000 && DefaultAssetLibrary::loading > DefaultAssetLibrary::loaded; ++i) {
        DefaultAssetLibrary::poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(AsyncLoads, AreDeliveredInOrderOnThePollingThread) {
    DefaultAssetLibrary lib;
    std::vector<std::string> got;
    auto mainThread = std::this_thread::get_id();
    // The handlers note their results in got, so its order is the order of delivery, and the
    // thread check shows that they run inside poll() and not on the worker.
    lib.loadText("assets/maps/0.tmx", [&](std::optional<std::string> text) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        got.push_back(text.value_or("none").substr(0, 5));
    });
    lib.loadBitmapData("assets/sprites/ov.png",
                       [&](platform::assets::BitmapDataPtr image) { got.push_back(image ? "image" : "none"); });
    lib.loadBytes("assets/sprites/ov.png", [&](platform::assets::ByteArrayPtr bytes) {
        got.push_back(bytes ? "bytes" : "none");  // a failed cast on the worker is delivered as nothing
    });
    lib.loadSound("assets/sounds/blip.ogg", nullptr);  // no handler: counted all the same
    // The counters are static and keep the counts of earlier loads, so the test compares their
    // difference and not their values.
    EXPECT_EQ(DefaultAssetLibrary::loading - DefaultAssetLibrary::loaded, 4);
    EXPECT_TRUE(got.empty());  // nothing happens before a poll
    pollUntilDelivered();
    // Three entries for four loads: the sound has no handler to add one.
    EXPECT_EQ(got, (std::vector<std::string>{"<?xml", "image", "none"}));
    EXPECT_EQ(DefaultAssetLibrary::loading, DefaultAssetLibrary::loaded);
    // The worker outlives its last delivery; it is the next poll, finding nothing outstanding,
    // that ends it.
    ASSERT_TRUE(DefaultAssetLibrary::workerThread.has_value());
    DefaultAssetLibrary::poll();  // nothing outstanding: the worker is told to exit
    EXPECT_FALSE(DefaultAssetLibrary::workerThread.has_value());
    // A later load starts a new worker.
    lib.loadText("assets/data.json",
                 [&](std::optional<std::string> text) { got.push_back(text.value_or("").substr(0, 1)); });
    pollUntilDelivered();
    EXPECT_EQ(got.back(), "{");
    DefaultAssetLibrary::poll();
    EXPECT_FALSE(DefaultAssetLibrary::workerThread.has_value());
}

TEST(AsyncLoads, AWorkerStillRunningAtExitDoesNotAbort) {
    // The statement runs in a child process, so std::exit ends only that child. The library is
    // static because std::exit destroys static objects but not local ones: its destructor has to
    // cope with a worker that may still be running.
    EXPECT_EXIT(
        {
            static DefaultAssetLibrary lib;
            lib.loadText("assets/data.json", nullptr);
            DefaultAssetLibrary::poll();  // starts the worker; its result is never collected
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Writes a string as the manifest holds it: "y", the length, a colon, the text. The length counts
// the text after escaping, so "extra/text" becomes "y12:extra%2Ftext". Only the slash is escaped;
// other characters go in as they are.
std::string y(const std::string& s) {
    std::string enc;
    for (char c : s) enc += c == '/' ? std::string("%2F") : std::string(1, c);
    return "y" + std::to_string(enc.size()) + ":" + enc;
}

// Gives each test an empty folder as the current directory, where loadManifest() looks for
// "manifest", and collects the trace in traced. The process id in the folder's name keeps runs
// side by side apart.
class Manifest : public ::testing::Test {
protected:
    void SetUp() override {
        old = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() / ("brindle-manifest-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        runtime::setTraceSink([this](const std::string& line) { traced.push_back(line); });
    }
    // The sink captures this fixture, so it is taken off before the fixture goes. The old
    // directory is restored before the folder is deleted, so that the process is not left in a
    // directory that no longer exists.
    void TearDown() override {
        runtime::setTraceSink(nullptr);
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the library reads it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Traced lines are compared by their ending, so that whatever stands before the message does
    // not matter.
    static bool endsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    std::filesystem::path old, dir;
    std::vector<std::string> traced;
};

TEST_F(Manifest, MissingFileIsAWarning) {
    DefaultAssetLibrary lib;
    lib.loadManifest();
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(endsWith(traced[0], "Warning: Could not load asset manifest (bytes was null)")) << traced[0];
}

TEST_F(Manifest, AddsNewIdsAndLeavesEmbeddedOnes) {
    write("extra.txt", "from disk");
    std::string extraPath = (dir / "extra.txt").string();
    // "a" and "h" enclose the list, "o" and "g" each record of keys and values. The first record
    // reuses an embedded id with another type and path, the second is good, the third has an
    // unknown type name, and the fourth would be good if it were reached.
    write("manifest", "ao" + y("id") + y("assets/data.json") + y("path") + y("x") + y("type") + y("IMAGE") + "g" + "o" +
                          y("id") + y("extra/text") + y("path") + y(extraPath) + y("type") + y("TEXT") + "g" + "o" +
                          y("id") + y("bad.png") + y("path") + y("somewhere") + y("type") + y("PICTURE") + "g" + "o" +
                          y("id") + y("never") + y("path") + y("p") + y("type") + y("TEXT") + "gh");
    DefaultAssetLibrary lib;
    lib.loadManifest();
    // The embedded entry wins: its type stays TEXT although the manifest says IMAGE, and it gets
    // no path.
    EXPECT_EQ(lib.type.at("assets/data.json"), platform::assets::AssetType::TEXT);
    EXPECT_FALSE(lib.getPath("assets/data.json"));
    EXPECT_TRUE(lib.exists("extra/text", platform::assets::AssetType::TEXT));
    auto text = lib.getText("extra/text");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "from disk");
    // The bad type name stops the reading: its record registers nothing, later records are not read.
    EXPECT_FALSE(lib.getPath("bad.png"));
    EXPECT_FALSE(lib.exists("bad.png", std::nullopt));
    EXPECT_FALSE(lib.exists("never", std::nullopt));
    // One warning for the whole manifest, though the second record was registered before the
    // reading stopped.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("Warning: Could not load asset manifest ("), std::string::npos) << traced[0];
}

// Only a regular file of bounded size is read: a pipe is not waited on, a device not read without end.
TEST_F(Manifest, AnythingButARegularFileOfBoundedSizeIsAWarning) {
    // A failed ASSERT leaves only this lambda, not the test.
    auto makePipe = [&] { ASSERT_EQ(::mkfifo((dir / "manifest").c_str(), 0600), 0); };
    auto linkDevice = [&] { std::filesystem::create_symlink("/dev/zero", dir / "manifest"); };
    auto makeFolder = [&] { std::filesystem::create_directory(dir / "manifest"); };
    auto makeLarge = [&] {
        std::ofstream out(dir / "manifest", std::ios::binary);
        // The declared length is 65 << 20 = 68157440, and 65 blocks of 1 << 20 characters follow,
        // so the text is as long as it claims.
        out << "ay" << (65 << 20) << ":";
        std::string block(1 << 20, 'a');
        for (int i = 0; i < 65; ++i) out << block;
    };
    for (const std::function<void()>& make : {std::function<void()>(makePipe), std::function<void()>(linkDevice),
                                              std::function<void()>(makeFolder), std::function<void()>(makeLarge)}) {
        // Each maker needs the name free: mkfifo and create_symlink fail on an existing one. For
        // the link, remove_all deletes the link itself and not the device.
        std::filesystem::remove_all(dir / "manifest");
        make();
        traced.clear();
        DefaultAssetLibrary lib;
        lib.loadManifest();
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_NE(traced[0].find("Warning: Could not load asset manifest ("), std::string::npos) << traced[0];
        // "bytes was null" is the message for a missing file; here something exists under the
        // name, so the reason must be another.
        EXPECT_EQ(traced[0].find("bytes was null"), std::string::npos) << traced[0];
    }
    std::filesystem::remove_all(dir / "manifest");
}

TEST_F(Manifest, TextThatDoesNotDecodeIsAWarning) {
    // The first text ends inside a record, the second inside its list, and the third declares 99
    // characters where three are left.
    for (const char* text : {"oy4:mute", "ay3:abc", "aoy2:idy99:xgh", "aoR5gh"}) {
        traced.clear();
        write("manifest", text);
        DefaultAssetLibrary lib;
        lib.loadManifest();
        // The list is as long as that of the embedded ids, so no half-read record was registered.
        EXPECT_EQ(lib.list(std::nullopt).size(), DefaultAssetLibrary::embeddedIds().size()) << text;
        ASSERT_EQ(traced.size(), 1u) << text;
        EXPECT_NE(traced[0].find("Warning: Could not load asset manifest ("), std::string::npos) << traced[0];
    }
}

// The catalogue answers an image file that does not decode, or that is over the decoder's bounds,
// with an empty image: the level loader's tile maps over it draw nothing, and the trace says why.
TEST_F(Manifest, ASheetThatDoesNotDecodeLeavesItsTileMapsEmptyAndIsTraced) {
    // A PNG whose header declares 8192 x 4096 pixels, over the decoder's bound, and nothing after it.
    std::string huge = "\x89PNG\r\n\x1a\n";
    // The chunk type and its 13 data bytes: width 0x2000 = 8192, height 0x1000 = 4096, depth 8,
    // colour type 6 (RGBA).
    const unsigned char header[17] = {'I', 'H', 'D', 'R', 0, 0, 0x20, 0, 0, 0, 0x10, 0, 8, 6, 0, 0, 0};
    // A PNG checksum covers the type and the data but not the length, and is stored high byte
    // first.
    const uLong crc = crc32(0, header, sizeof header);
    // The explicit count of 4 is needed because the length field begins with zero bytes, where a
    // plain C string would end.
    huge += std::string("\0\0\0\x0d", 4) + std::string(reinterpret_cast<const char*>(header), sizeof header);
    for (int shift : {24, 16, 8, 0}) huge += static_cast<char>((crc >> shift) & 0xFF);
    write("broken.png", "not a picture");
    write("huge.png", huge);
    std::string sets, layers;
    // Both sets start at gid 1, so the cell value 1 does not tell them apart; each layer names its
    // set in the property "set".
    for (const char* name : {"broken", "huge"}) {
        sets += "<tileset firstgid=\"1\" name=\"" + std::string(name) +
                "\" tilewidth=\"16\" tileheight=\"16\"><image source=\"" + name + ".png\"/></tileset>";
        layers += "<layer name=\"" + std::string(name) +
                  "\" width=\"1\" height=\"1\"><properties><property "
                  "name=\"set\" value=\"" +
                  name + "\"/></properties><data encoding=\"csv\">1</data></layer>";
    }
    write("level.tmx", "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">" + sets + layers + "</map>");
    // The ids put the images beside the map, under "maps/", because the map's image sources are
    // relative: "broken.png" is looked up as "maps/broken.png". The paths lead to the real files
    // in the temporary folder.
    std::string manifest = "a";
    for (const auto& [id, file, type] :
         {std::tuple{"maps/level.tmx", "level.tmx", "TEXT"}, std::tuple{"maps/broken.png", "broken.png", "IMAGE"},
          std::tuple{"maps/huge.png", "huge.png", "IMAGE"}})
        manifest += "o" + y("id") + y(id) + y("path") + y((dir / file).string()) + y("type") + y(type) + "g";
    write("manifest", manifest + "h");
    auto lib = std::make_shared<DefaultAssetLibrary>();
    lib->loadManifest();
    tovrina::TovG::initStatics();
    platform::assets::Assets::initialize(lib);
    // Drops what was traced so far, so that the count below covers the loading of the level alone.
    traced.clear();
    {
        // The inner block destroys the level before the library and the engine's statics it was
        // built with are taken down.
        tessik::TesTiled level("maps/level.tmx", nullptr);
        ASSERT_EQ(level.backgroundTiles->members->size(), 2u);
        for (const auto& member : *level.backgroundTiles->members)
            EXPECT_FALSE(std::static_pointer_cast<tovrina::tile::TovTilemap>(member)->frames);
    }
    platform::assets::Assets::reset();
    tovrina::TovG::destroyStatics();
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_TRUE(endsWith(traced[0],
                         "Tile sheet maps/broken.png does not decode: the tiles of tile set broken are not "
                         "drawn"))
        << traced[0];
    EXPECT_TRUE(
        endsWith(traced[1], "Tile sheet maps/huge.png does not decode: the tiles of tile set huge are not drawn"))
        << traced[1];
}

}  // namespace

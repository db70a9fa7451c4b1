// The store of decoded embedded images: every request gets its own bitmap with the resource's pixels,
// whether the picture was decoded ahead by the worker, kept from an earlier request, decoded on
// demand, or left out by the bound.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <latch>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/DecodedResources.h"
#include "platform/assets/EmbeddedResource.h"
#include "platform/assets/PixelRuns.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/render/PngCodec.h"

using platform::assets::DecodedResources;
using platform::display::BitmapData;

namespace {

constexpr const char* kSheet = "__ASSET__:bitmap___ASSET__assets_sprites_battle_fx_png";
constexpr const char* kBlip = "__ASSET__:sound___ASSET__assets_sounds_blip_ogg";

class DecodedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { DecodedResources::reset(); }
    void TearDown() override {
        DecodedResources::setDecodeHook(nullptr);
        DecodedResources::reset();
        DecodedResources::setLimit(DecodedResources::kDefaultLimit);
        DecodedResources::setEnabled(true);
    }

    // The resource names of the program's PNG images.
    static std::vector<std::string> imageNames() {
        std::vector<std::string> out;
        for (const std::string& name : platform::assets::Resources::names())
            if (name.starts_with("__ASSET__:bitmap_")) out.push_back(name);
        return out;
    }
    static std::vector<std::pair<std::string, DecodedResources::Kind>> asImages(const std::vector<std::string>& names) {
        std::vector<std::pair<std::string, DecodedResources::Kind>> out;
        for (const auto& n : names) out.emplace_back(n, DecodedResources::Kind::Image);
        return out;
    }

    // The image as decoded straight from the resource.
    static std::shared_ptr<BitmapData> reference(const std::string& name) {
        auto bytes = platform::assets::Resources::view(name);
        return platform::render::PngCodec::decodeBuiltIn(bytes->data(), bytes->size());
    }
    static bool samePixels(const BitmapData& a, const BitmapData& b) {
        return a.get_width() == b.get_width() && a.get_height() == b.get_height() &&
               std::memcmp(a.data(), b.data(), static_cast<size_t>(a.get_width()) * b.get_height() * 4) == 0;
    }
};

// A request for the sheet whose decode is held on its own thread, and a second request waiting for that
// decode: the first decode starts, blocks until let go, then goes on or throws; later decodes pass.
class HeldDecode {
public:
    explicit HeldDecode(bool throws) : throws_(throws) {
        DecodedResources::setDecodeHook([this](const std::string&) {
            if (calls_++ > 0) return;
            started_.count_down();
            release_.wait();
            if (throws_) throw std::bad_alloc();
        });
        decoder_ = std::thread([this] {
            try {
                first = DecodedResources::image(kSheet);
            } catch (...) {
                decoderThrew = true;
            }
        });
        started_.wait();
        waiter_ = std::thread([this] { second = DecodedResources::image(kSheet); });
        while (DecodedResources::waitingRequests() == 0) std::this_thread::yield();
    }
    ~HeldDecode() {
        letGo();
        if (waiter_.joinable()) waiter_.join();
    }
    void letGo() {
        if (!released_) release_.count_down();
        released_ = true;
        if (decoder_.joinable()) decoder_.join();
    }
    void joinWaiter() { waiter_.join(); }

    std::shared_ptr<BitmapData> first, second;  // what the decoding and the waiting request got
    bool decoderThrew = false;

private:
    bool throws_;
    bool released_ = false;
    std::atomic<int> calls_{0};
    std::latch started_{1}, release_{1};
    std::thread decoder_, waiter_;
};

}  // namespace

// Changing a bitmap handed out leaves the next request's pixels untouched, whichever way the picture
// was obtained: decoded on demand, kept from then, decoded ahead by the worker, or not kept at all.
TEST_F(DecodedResourcesTest, AHandedOutBitmapIsNeverSharedWithAnotherRequest) {
    auto expected = reference(kSheet);
    ASSERT_TRUE(expected);
    auto scribble = [](BitmapData& image) {
        image.fillRect(platform::geom::Rectangle(0, 0, 64, 64), 0xFF00FF00);
        image.setPixel32(image.get_width() - 1, image.get_height() - 1, 0x12345678);
    };
    auto checkTwoRequests = [&](const char* how) {
        auto first = platform::assets::EmbeddedResource::bitmap(kSheet);
        scribble(*first);
        auto second = DecodedResources::image(kSheet);
        ASSERT_NE(first, second) << how;
        EXPECT_TRUE(samePixels(*second, *expected)) << how;
        scribble(*second);
        EXPECT_TRUE(samePixels(*DecodedResources::image(kSheet), *expected)) << how;
    };
    checkTwoRequests("decoded on demand, then kept");
    DecodedResources::reset();
    DecodedResources::decodeAhead(asImages({kSheet}));
    DecodedResources::waitForWorker();
    checkTwoRequests("decoded ahead");
    DecodedResources::reset();
    DecodedResources::setLimit(0);
    checkTwoRequests("beyond the bound");
    DecodedResources::reset();
    DecodedResources::setEnabled(false);
    checkTwoRequests("store off");
}

// Requests made while the worker is busy (each one before, during or after its picture's turn) and
// requests after it finished all get the right pixels; what is kept stays within the bound.
TEST_F(DecodedResourcesTest, EveryImageHasItsPixelsWhenAskedWhileTheWorkerDecodes) {
    auto names = imageNames();
    ASSERT_GT(names.size(), 10u);
    std::vector<std::shared_ptr<BitmapData>> expected;
    for (const auto& n : names) expected.push_back(reference(n));
    for (size_t limit : {DecodedResources::kDefaultLimit, size_t{64} << 10}) {
        DecodedResources::reset();
        DecodedResources::setLimit(limit);
        DecodedResources::decodeAhead(asImages(names));
        for (int round = 0; round < 2; ++round) {
            for (size_t i = names.size(); i-- > 0;) {
                auto got = DecodedResources::image(names[i]);
                ASSERT_TRUE(got) << names[i];
                EXPECT_TRUE(samePixels(*got, *expected[i])) << names[i] << " limit " << limit << " round " << round;
            }
            DecodedResources::waitForWorker();
        }
        EXPECT_GT(DecodedResources::keptBytes(), 0u);
        EXPECT_LE(DecodedResources::keptBytes(), limit);
    }
}

// A reset while the worker decodes stops it and forgets everything; the store then decodes each image
// when it is asked for.
TEST_F(DecodedResourcesTest, AResetStopsTheWorkerMidWay) {
    auto names = imageNames();
    DecodedResources::decodeAhead(asImages(names));
    DecodedResources::reset();
    EXPECT_EQ(DecodedResources::keptBytes(), 0u);
    DecodedResources::waitForWorker();  // returns at once: no worker left
    EXPECT_TRUE(samePixels(*DecodedResources::image(kSheet), *reference(kSheet)));
}

TEST_F(DecodedResourcesTest, AMissingOrDamagedResourceGivesNothing) {
    EXPECT_FALSE(DecodedResources::image("no such resource"));
    EXPECT_FALSE(DecodedResources::sound("no such resource"));
    // A resource that is no PNG (a font) gives no image, asked once or again after the worker tried it.
    const std::string font = "EMB_font___ASSET__assets_font_ttf";
    ASSERT_TRUE(platform::assets::Resources::has(font));
    DecodedResources::decodeAhead({{font, DecodedResources::Kind::Image}});
    DecodedResources::waitForWorker();
    EXPECT_FALSE(DecodedResources::image(font));
    EXPECT_EQ(platform::assets::EmbeddedResource::bitmap(font)->get_width(), 0);
}

// A decoder that throws (out of memory, a damaged picture) fails its item as an undecodable resource
// does, wherever it ran: the request gets nothing (a 0 x 0 image, the sound's error), the worker goes on
// with its queue, and the failure is not kept: once the decoder works, the picture comes.
TEST_F(DecodedResourcesTest, ADecodeThatThrowsGivesWhatAnUndecodableResourceGives) {
    std::set<std::string> failing{kSheet, kBlip};
    DecodedResources::setDecodeHook([&failing](const std::string& name) {
        if (failing.count(name)) throw std::bad_alloc();
    });
    for (int attempt = 0; attempt < 2; ++attempt) {  // asked again: the failed item is not left decoding
        EXPECT_NO_THROW({
            EXPECT_FALSE(DecodedResources::image(kSheet));
            EXPECT_EQ(platform::assets::EmbeddedResource::bitmap(kSheet)->get_width(), 0);
            EXPECT_FALSE(DecodedResources::sound(kBlip));
        }) << attempt;
    }
    failing.erase(kBlip);
    DecodedResources::decodeAhead({{kSheet, DecodedResources::Kind::Image}, {kBlip, DecodedResources::Kind::Sound}});
    DecodedResources::waitForWorker();
    EXPECT_GT(DecodedResources::keptBytes(), 0u);  // the sound after the failed picture
    EXPECT_FALSE(DecodedResources::image(kSheet));
    failing.clear();
    EXPECT_TRUE(samePixels(*DecodedResources::image(kSheet), *reference(kSheet)));
}

// A request waiting for another thread's decode that throws is woken, with nothing.
TEST_F(DecodedResourcesTest, ARequestWaitingForADecodeThatThrowsGetsNothing) {
    HeldDecode held(true);
    held.letGo();
    held.joinWaiter();
    EXPECT_FALSE(held.decoderThrew);
    EXPECT_FALSE(held.first);
    EXPECT_FALSE(held.second);
}

// A reset ends a request waiting for another thread's decode: it decodes the picture itself, without
// waiting for that decode, whose result then goes nowhere (the store keeps the picture once).
TEST_F(DecodedResourcesTest, AResetWhileARequestWaitsLetsItDecodeItself) {
    HeldDecode held(false);
    DecodedResources::reset();
    held.joinWaiter();
    ASSERT_TRUE(held.second);
    EXPECT_TRUE(samePixels(*held.second, *reference(kSheet)));
    size_t keptOnce = DecodedResources::keptBytes();
    EXPECT_GT(keptOnce, 0u);
    held.letGo();
    ASSERT_TRUE(held.first);
    EXPECT_TRUE(samePixels(*held.first, *reference(kSheet)));
    EXPECT_EQ(DecodedResources::keptBytes(), keptOnce);
}

// Resets racing with decodeAhead, which starts a new worker when the last one has finished, never join
// one worker twice nor replace one being joined (a ThreadSanitizer build sees such a race at once).
TEST_F(DecodedResourcesTest, ResetsRacingWithDecodeAheadLeaveOneWorkerAtATime) {
    const std::string icon = "__ASSET__:bitmap___ASSET__assets_icon_icon16_png";
    std::atomic<bool> done{false};
    std::thread resetter([&] {
        while (!done) DecodedResources::reset();
    });
    for (int i = 0; i < 2000; ++i) {
        DecodedResources::decodeAhead({{icon, DecodedResources::Kind::Image}});
        EXPECT_TRUE(DecodedResources::image(icon));
    }
    done = true;
    resetter.join();
    DecodedResources::waitForWorker();
}

// Runs give back every pixel exactly, the colour of clear ones included, across rows and at both ends.
TEST(PixelRuns, GiveBackEveryPixel) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<uint32_t> pixels;
    };
    const Case cases[] = {
        {"all clear", 3, 2, {0, 0, 0, 0, 0, 0}},
        {"clear colours", 3, 2, {0x00FFFFFF, 0x00FFFFFF, 0, 0, 0x00000001, 0x00FFFFFF}},
        {"alternating", 4, 1, {0xFF000000, 0, 0xFF000000, 0}},
        {"a run across rows", 2, 3, {0, 0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030, 0x80FFFFFF}},
        {"one pixel", 1, 1, {0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        BitmapData image(c.width, c.height, true, 0);
        std::memcpy(image.data(), c.pixels.data(), c.pixels.size() * 4);
        auto back = platform::assets::PixelRuns::of(image).toBitmap();
        EXPECT_TRUE(back->get_transparent()) << c.name;
        ASSERT_EQ(back->get_width(), c.width) << c.name;
        ASSERT_EQ(back->get_height(), c.height) << c.name;
        EXPECT_EQ(std::memcmp(back->data(), c.pixels.data(), c.pixels.size() * 4), 0) << c.name;
    }
    EXPECT_EQ(platform::assets::PixelRuns::of(BitmapData(0, 0)).toBitmap()->get_width(), 0);
}

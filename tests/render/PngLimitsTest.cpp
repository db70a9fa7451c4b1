#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/render/PngCodec.h"

using platform::render::PngCodec;

namespace {
// A small valid PNG whose header then claims another size (its checksum made right again).
std::vector<uint8_t> claiming(uint32_t width, uint32_t height) {
    platform::display::BitmapData small(4, 4, true, 0xFF336699);
    auto png = PngCodec::encode(small);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

// The process's address space in bytes.
int64_t addressSpace() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0;
    statm >> pages;
    return pages * ::sysconf(_SC_PAGESIZE);
}
}  // namespace

// A header's claimed size is checked before any pixel memory is taken: a small file that claims a large
// image is refused at once, so it cannot make the program take hundreds of megabytes first. Run where
// the address space is held to 48 MiB more than the process uses, which any such allocation would pass.
TEST(Png, AClaimedSizeIsCheckedBeforePixelsAreAllocated) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto decodeAllUnderALimit = [] {
        auto huge = claiming(8192, 8192);   // 256 MiB of pixels
        auto large = claiming(4096, 4096);  // 64 MiB of pixels, more than the file's data could hold
        auto wide = claiming(16384, 1024);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(addressSpace() + (48 << 20));
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
        for (auto* bytes : {&huge, &large, &wide})
            if (PngCodec::decode(bytes->data(), bytes->size())) ::_exit(2);
        ::_exit(0);
    };
    EXPECT_EXIT(decodeAllUnderALimit(), ::testing::ExitedWithCode(0), "");
}

// A real image whose data compresses far still decodes: the bound is what deflate can reach.
TEST(Png, ALargeImageThatCompressesWellStillDecodes) {
    platform::display::BitmapData plain(2048, 2048, false, 0xFF000000);
    auto png = PngCodec::encode(plain);
    ASSERT_FALSE(png.empty());
    auto back = PngCodec::decode(png.data(), png.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get_width(), 2048);
    EXPECT_EQ(back->getPixel32(2047, 2047), 0xFF000000u);
}

// Decoding is bounded by pixels, not by sides: images with a side past 16,384 decode, by both
// decoders (a real tile sheet is 512 x 17,024); one of more pixels than the budget does not.
TEST(Png, ALongSideWithinThePixelBudgetDecodes) {
    for (auto [w, h] : {std::pair<int, int>{16, 17024}, {40000, 3}}) {
        platform::display::BitmapData strip(w, h, true, 0xFF204060);
        strip.setPixel32(w - 1, h - 1, 0xFF0000FFu);
        auto png = PngCodec::encode(strip);
        for (auto decode : {&PngCodec::decode, &PngCodec::decodeBuiltIn}) {
            auto back = decode(png.data(), png.size());
            ASSERT_TRUE(back) << w << " x " << h;
            EXPECT_EQ(back->get_height(), h);
            EXPECT_EQ(back->getPixel32(w - 1, h - 1), 0xFF0000FFu);
        }
    }
    auto over = claiming(1, static_cast<uint32_t>(PngCodec::kMaxPixels) + 1);
    EXPECT_FALSE(PngCodec::decode(over.data(), over.size()));
}

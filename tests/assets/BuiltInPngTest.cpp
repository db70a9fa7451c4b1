// The decoder of built-in PNG data gives exactly the pixels of the general one, for the program's own
// images and for every colour type, depth and interlacing; it skips only the checksums.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/assets/EmbeddedResource.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/render/PngCodec.h"

using platform::render::PngCodec;

namespace {

// colorType and bitDepth must be a pair that PNG allows, and transparency must stay false for the
// types with an alpha channel, which may not carry a tRNS chunk.
struct Shape {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparency;  // a tRNS chunk
    double gamma;       // a gAMA chunk when not 0
};

// A PNG of the given kind written by libpng, its samples a fixed pattern.
std::vector<uint8_t> writePng(const Shape& shape, int width = 13, int height = 9) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            // libpng hands over the file in pieces, so each call appends to what out already
            // holds.
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), shape.bitDepth,
                 shape.colorType, shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    int channels = 1;
    // Depth 2 gives 4 entries and depth 4 gives 16; depth 8 is held to 16 as well, not 256.
    int paletteSize = std::min(16, 1 << shape.bitDepth);
    if (shape.colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(static_cast<size_t>(paletteSize));
        for (int i = 0; i < paletteSize; ++i)
            palette[static_cast<size_t>(i)] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                                               static_cast<png_byte>(i * 5)};
        png_set_PLTE(png, info, palette.data(), paletteSize);
        if (shape.transparency) {
            // One alpha value for each of the first four palette entries; later entries stay
            // opaque. The palette needs at least four entries for this, which depth 2 just
            // provides.
            png_byte alpha[4] = {0, 64, 128, 200};
            png_set_tRNS(png, info, alpha, 4, nullptr);
        }
    } else {
        channels = png_get_channels(png, info);
        if (shape.transparency) {
            // Without a palette, tRNS names one colour that becomes transparent. In the 4-bit grey
            // shape the pixel at x = 7, y = 0 has the sample 49 % 16 = 1 and so matches.
            png_color_16 key{};
            key.red = key.green = key.blue = key.gray = 1;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    if (shape.gamma != 0) png_set_gAMA(png, info, shape.gamma);
    // Writes the header chunks, so the palette, transparency and gamma have to be set before this
    // call.
    png_write_info(png, info);
    // For a palette the samples are indexes and must stay below paletteSize: at depth 8 they run
    // to 15, not 255.
    int maxSample = shape.colorType == PNG_COLOR_TYPE_PALETTE ? paletteSize - 1 : (1 << shape.bitDepth) - 1;
    // Rounds up to whole bytes: 13 pixels of 4 bits are 52 bits, which take 7 bytes.
    size_t rowBytes = (static_cast<size_t>(width) * static_cast<size_t>(channels * shape.bitDepth) + 7) / 8;
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(height), std::vector<png_byte>(rowBytes));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * channels; ++x) {
            unsigned sample = static_cast<unsigned>(x * 7 + y * 13) % static_cast<unsigned>(maxSample + 1);
            auto& row = rows[static_cast<size_t>(y)];
            if (shape.bitDepth == 16) {
                // PNG stores 16-bit samples high byte first. The factor 37 makes both bytes vary:
                // the largest sum in the 16-bit RGBA shape, 357 + 104 = 461, becomes 17057,
                // written as 0x42 and 0xA1.
                row[static_cast<size_t>(x) * 2] = static_cast<png_byte>(sample * 37 >> 8);
                row[static_cast<size_t>(x) * 2 + 1] = static_cast<png_byte>(sample * 37);
            } else {
                size_t bit = static_cast<size_t>(x) * static_cast<size_t>(shape.bitDepth);
                // Smaller samples are packed from the high bits down: at depth 4, x = 0 is shifted
                // by 4 and x = 1 by 0 within the same byte. The OR relies on the rows starting as
                // zeros.
                row[bit / 8] |= static_cast<png_byte>(sample << (8 - shape.bitDepth - static_cast<int>(bit % 8)));
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // Takes the full rows for interlaced pictures too; libpng makes the Adam7 passes itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Both decoders give an image, of the same size and pixels.
void expectSamePixels(const std::vector<uint8_t>& png, const std::string& what) {
    auto general = PngCodec::decode(png.data(), png.size());
    auto builtIn = PngCodec::decodeBuiltIn(png.data(), png.size());
    ASSERT_TRUE(general) << what;
    ASSERT_TRUE(builtIn) << what;
    // The sizes are asserted before the comparison, because memcmp takes its length from the
    // general image and would read past the end of a smaller one. Each pixel is four bytes.
    ASSERT_EQ(builtIn->get_width(), general->get_width()) << what;
    ASSERT_EQ(builtIn->get_height(), general->get_height()) << what;
    size_t n = static_cast<size_t>(general->get_width()) * static_cast<size_t>(general->get_height());
    EXPECT_EQ(std::memcmp(builtIn->data(), general->data(), n * 4), 0) << what;
}

}  // namespace

TEST(BuiltInPng, EveryEmbeddedImageDecodesToTheSamePixels) {
    int images = 0;
    for (const std::string& name : platform::assets::Resources::names()) {
        auto bytes = platform::assets::Resources::lookup(name);
        // Resources of other kinds are passed over by their first bytes; the size test comes first
        // because the signature check reads eight of them.
        if (!bytes || bytes->size() < 8 || png_sig_cmp(bytes->data(), 0, 8) != 0) continue;
        expectSamePixels(*bytes, name);
        ++images;
    }
    // Without this the test would also pass if no resource were recognized as a PNG.
    EXPECT_GT(images, 10);
}

TEST(BuiltInPng, EveryColourTypeDepthAndInterlacingDecodesToTheSamePixels) {
    // The default size of 13 x 9 makes rows at the low depths end inside a byte: 13 pixels of 1
    // bit fill one byte and five bits of the next.
    const Shape shapes[] = {
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, false, 0},
        {"palette 4 + tRNS", PNG_COLOR_TYPE_PALETTE, 4, false, true, 0},
        {"palette 2 interlaced + tRNS", PNG_COLOR_TYPE_PALETTE, 2, true, true, 0},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, false, 0},
        {"grey 4 + tRNS", PNG_COLOR_TYPE_GRAY, 4, false, true, 0},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, false, 0},
        {"grey + alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false, 0},
        {"RGB 8 + tRNS", PNG_COLOR_TYPE_RGB, 8, false, true, 0},
        {"RGBA 8", PNG_COLOR_TYPE_RGBA, 8, false, false, 0},
        {"RGBA 8 interlaced", PNG_COLOR_TYPE_RGBA, 8, true, false, 0},
        {"RGB 16", PNG_COLOR_TYPE_RGB, 16, false, false, 0},
        {"RGBA 16 interlaced", PNG_COLOR_TYPE_RGBA, 16, true, false, 0},
        {"RGBA 8, gamma 1.0", PNG_COLOR_TYPE_RGBA, 8, false, false, 1.0},
        {"RGB 8, gamma 1/2.2", PNG_COLOR_TYPE_RGB, 8, false, false, 1 / 2.2},
    };
    for (const Shape& shape : shapes) expectSamePixels(writePng(shape), shape.name);
}

// Only the checksums are skipped: a damaged CRC stops the general decoder, not this one; a file cut
// short or claiming too large a picture gives nothing, as from the general one.
TEST(BuiltInPng, SkipsChecksumsButRefusesTruncatedOrOversizedFiles) {
    auto png = writePng({"RGBA 8", PNG_COLOR_TYPE_RGBA, 8, false, false, 0});
    auto badCrc = png;
    // Flipping all eight bits makes sure that the stored value differs from the right one.
    badCrc[badCrc.size() - 13] ^= 0xFF;  // the last byte of IDAT's CRC (IEND is the last 12 bytes)
    EXPECT_FALSE(PngCodec::decode(badCrc.data(), badCrc.size()));
    EXPECT_TRUE(PngCodec::decodeBuiltIn(badCrc.data(), badCrc.size()));
    // Bytes from outside the program (files named by the manifest) are checked in full.
    EXPECT_EQ(platform::assets::EmbeddedResource::bitmapFromBytes(badCrc)->get_width(), 0);

    // The cuts leave nothing, part of the 8-byte signature, part of the header chunk, and the
    // start of the chunk after it, as the header chunk ends at 33. The last cut takes IEND (12
    // bytes), the CRC of IDAT (4) and the final 4 bytes of its data.
    for (size_t cut : {size_t{0}, size_t{7}, size_t{20}, size_t{40}, png.size() - 20}) {
        std::vector<uint8_t> shorter(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(PngCodec::decodeBuiltIn(shorter.data(), shorter.size())) << "cut at " << cut;
    }
    auto huge = png;
    // The width starts at offset 16, after the signature (8), the chunk length (4) and its type
    // (4). Its bytes 0, 0, 0, 13 become 0x0100000D = 16777229.
    huge[16] = 0x01;  // width 16 Mi pixels, the header's CRC made right again
    // Covers the 4 type bytes at offset 12 and the 13 data bytes, which end at 29, where the CRC
    // itself is stored high byte first.
    uint32_t crc = static_cast<uint32_t>(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    EXPECT_FALSE(PngCodec::decodeBuiltIn(huge.data(), huge.size()));
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::display {
class BitmapData;
}

namespace platform::render {

// PNG decoding and encoding of straight ARGB images (libpng's simplified API). Input is untrusted:
// any fault gives null, and the size the header claims is checked before any pixel memory is taken:
// more than kMaxPixels in all, or more pixels than the file's compressed data could possibly hold.
// Either side may be long (a tile sheet of 512 x 17,024 is one real shape): the pixels are the cost.
class PngCodec {
public:
    // The longest side of the images the engine packs itself (atlases); decoding is not held to it.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 16LL * 1024 * 1024;  // 64 MiB of pixels
    // Deflate expands at most about 1032 to 1: a file smaller than its rows need at that rate is damaged.
    static constexpr int64_t kMaxDeflateRatio = 1032;
    // Files read from disk are read whole, up to this size.
    static constexpr int64_t kMaxFileBytes = 64 << 20;

    static std::shared_ptr<display::BitmapData> decode(const uint8_t* bytes, size_t size);
    // The same pixels for data built into the program, which was whole when the program was made: the
    // chunks' CRCs and the compressed stream's Adler-32 are not computed (a quarter of the time). Every
    // size limit still holds and a damaged file still gives null, never a crash.
    static std::shared_ptr<display::BitmapData> decodeBuiltIn(const uint8_t* bytes, size_t size);
    static std::shared_ptr<display::BitmapData> readFile(const std::string& path);

    // Encoded bytes, empty on failure (an empty or disposed bitmap included).
    static std::vector<uint8_t> encode(const uint32_t* pixels, int width, int height);
    static std::vector<uint8_t> encode(const display::BitmapData& bitmap);
    static bool writeFile(const uint32_t* pixels, int width, int height, const std::string& path);
    static bool writeFile(const display::BitmapData& bitmap, const std::string& path);
};

}  // namespace platform::render

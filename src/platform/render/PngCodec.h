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
// any fault, and any image larger than kMaxSide on a side or kMaxPixels in all, gives null.
class PngCodec {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

    static std::shared_ptr<display::BitmapData> decode(const uint8_t* bytes, size_t size);
    static std::shared_ptr<display::BitmapData> readFile(const std::string& path);

    // Encoded bytes, empty on failure (an empty or disposed bitmap included).
    static std::vector<uint8_t> encode(const uint32_t* pixels, int width, int height);
    static std::vector<uint8_t> encode(const display::BitmapData& bitmap);
    static bool writeFile(const uint32_t* pixels, int width, int height, const std::string& path);
    static bool writeFile(const display::BitmapData& bitmap, const std::string& path);
};

} // namespace platform::render

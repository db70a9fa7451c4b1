#include "platform/render/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

#include "platform/display/BitmapData.h"
#include "platform/os/Files.h"
#include "runtime/Error.h"

namespace platform::render {

// libpng's BGRA byte order is the in-memory order of 0xAARRGGBB words on little-endian hosts.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel byte order assumes a little-endian host");

std::shared_ptr<display::BitmapData> PngCodec::decode(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 8) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return nullptr;
    // The smallest the rows can be: one bit a pixel and a filter byte a row.
    int64_t leastRowBytes = static_cast<int64_t>(image.height) * (1 + (static_cast<int64_t>(image.width) + 7) / 8);
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        static_cast<int64_t>(image.width) * image.height > kMaxPixels ||
        leastRowBytes > static_cast<int64_t>(size) * kMaxDeflateRatio) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;
    std::shared_ptr<display::BitmapData> bmp;
    try {
        bmp = std::make_shared<display::BitmapData>(static_cast<int>(image.width), static_cast<int>(image.height), true, 0);
    } catch (const std::bad_alloc&) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, bmp->data(), static_cast<png_int_32>(image.width * 4), nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return bmp;
}

std::shared_ptr<display::BitmapData> PngCodec::readFile(const std::string& path) {
    std::string bytes;
    try {
        if (os::Files::readRegular(path, kMaxFileBytes, bytes) != os::Files::Read::Whole) return nullptr;
    } catch (const runtime::Error&) {
        return nullptr;
    }
    return decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> PngCodec::encode(const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, width * 4, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, width * 4, nullptr)) return {};
    out.resize(size);
    return out;
}

std::vector<uint8_t> PngCodec::encode(const display::BitmapData& bitmap) {
    return encode(bitmap.data(), bitmap.get_width(), bitmap.get_height());
}

bool PngCodec::writeFile(const uint32_t* pixels, int width, int height, const std::string& path) {
    std::vector<uint8_t> bytes = encode(pixels, width, height);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool PngCodec::writeFile(const display::BitmapData& bitmap, const std::string& path) {
    return writeFile(bitmap.data(), bitmap.get_width(), bitmap.get_height(), path);
}

} // namespace platform::render

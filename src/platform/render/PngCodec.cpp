#include "platform/render/PngCodec.h"

#include <png.h>

#include <csetjmp>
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

namespace {

// Whether a picture of this size may be decoded from `fileBytes` bytes of PNG.
bool acceptableSize(png_uint_32 width, png_uint_32 height, size_t fileBytes) {
    // The smallest the rows can be: one bit a pixel and a filter byte a row.
    int64_t leastRowBytes = static_cast<int64_t>(height) * (1 + (static_cast<int64_t>(width) + 7) / 8);
    return width != 0 && height != 0 && static_cast<int64_t>(width) * height <= PngCodec::kMaxPixels &&
           leastRowBytes <= static_cast<int64_t>(fileBytes) * PngCodec::kMaxDeflateRatio;
}

// libpng's reader over bytes in memory, reporting errors by jumping back to the last `guarded` call.
struct MemoryReader {
    const uint8_t* bytes;
    size_t size;
    size_t pos = 0;

    static void read(png_structp png, png_bytep out, size_t n) {
        auto* self = static_cast<MemoryReader*>(png_get_io_ptr(png));
        if (n > self->size - self->pos) png_error(png, "truncated");
        std::memcpy(out, self->bytes + self->pos, n);
        self->pos += n;
    }
    [[noreturn]] static void fail(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
    static void ignore(png_structp, png_const_charp) {}
};

// Runs `step` under libpng's error handling; false when libpng reported an error. The step must hold
// nothing that needs destroying: an error leaves it by a jump.
template <typename Step>
bool guarded(png_structp png, Step step) {
    if (setjmp(png_jmpbuf(png))) return false;
    step();
    return true;
}

// The reader's state, freed whatever way the decoding ends.
struct ReadStruct {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, MemoryReader::fail, MemoryReader::ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

}  // namespace

std::shared_ptr<display::BitmapData> PngCodec::decodeBuiltIn(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return nullptr;
    ReadStruct rs;
    if (!rs.info) return nullptr;
    png_structp png = rs.png;
    png_infop info = rs.info;
    MemoryReader reader{bytes, size};
    png_set_read_fn(png, &reader, MemoryReader::read);
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    if (!guarded(png, [&] { png_read_info(png, info); })) return nullptr;
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!acceptableSize(width, height, size)) return nullptr;
    // The general decoder converts 16-bit samples and a stated gamma to 8-bit sRGB its own way: such
    // files go to it, so both give the same pixels.
    if (png_get_bit_depth(png, info) > 8 || png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_iCCP | PNG_INFO_cHRM))
        return decode(bytes, size);
    // Rows in sequence go straight to the end of the pixels, each written once; an interlaced picture
    // is filled in place pass by pass.
    bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    size_t count = size_t{width} * height;
    std::vector<uint32_t> pixels, row;
    std::vector<png_bytep> rows;
    try {
        if (interlaced) {
            pixels.resize(count);
            rows.resize(height);
            for (png_uint_32 y = 0; y < height; ++y)
                rows[y] = reinterpret_cast<png_bytep>(pixels.data() + size_t{y} * width);
        } else {
            pixels.reserve(count);
            row.resize(width);
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    bool read = guarded(png, [&] {
        // Palette, grey and low bit depths to 8-bit RGB, tRNS to alpha, opaque where there is none;
        // B, G, R, A in memory is the 0xAARRGGBB word.
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != size_t{width} * 4) png_error(png, "unexpected row size");
        if (interlaced) {
            png_read_image(png, rows.data());
        } else {
            for (png_uint_32 y = 0; y < height; ++y) {
                png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
                pixels.insert(pixels.end(), row.begin(), row.end());  // within the capacity reserved
            }
        }
    });
    if (!read) return nullptr;
    return std::make_shared<display::BitmapData>(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

std::shared_ptr<display::BitmapData> PngCodec::decode(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 8) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return nullptr;
    if (!acceptableSize(image.width, image.height, size)) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;
    std::shared_ptr<display::BitmapData> bmp;
    try {
        bmp = std::make_shared<display::BitmapData>(static_cast<int>(image.width), static_cast<int>(image.height), true,
                                                    0);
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

}  // namespace platform::render

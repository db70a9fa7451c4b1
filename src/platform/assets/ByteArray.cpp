/*
 * Reads and writes at a shared position that each call advances by the bytes it handled. Text
 * reads shorten themselves to what is left, while numeric reads throw when too little remains.
 */
#include "platform/assets/ByteArray.h"

#include <algorithm>

#include "runtime/Error.h"

namespace platform::assets {

namespace {
const char* const kEndOfFile = "End of the byte array";
}

std::string ByteArray::readUTFBytes(std::size_t length) {
    std::size_t n = std::min(length, get_bytesAvailable());
    std::string out(data.begin() + static_cast<std::ptrdiff_t>(position),
                    data.begin() + static_cast<std::ptrdiff_t>(position + n));
    position += n;
    return out;
}

std::uint8_t ByteArray::readUnsignedByte() {
    // Checked before the position moves, so a failed read can be followed by a smaller one.
    if (get_bytesAvailable() < 1) throw runtime::Error(kEndOfFile);
    return data[position++];
}

std::uint32_t ByteArray::readUnsignedInt() {
    if (get_bytesAvailable() < 4) throw runtime::Error(kEndOfFile);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t b = data[position + static_cast<std::size_t>(i)];
        // The bytes 12 34 56 78 (hex) give 0x12345678 in big-endian order and 0x78563412 in
        // little-endian order.
        v |= littleEndian ? (b << (8 * i)) : (b << (8 * (3 - i)));
    }
    position += 4;
    return v;
}

void ByteArray::writeBytes(const std::uint8_t* bytes, std::size_t count) {
    // A position past the end is first filled up with zeros: with 2 bytes and position 4, writing
    // one byte gives 5 bytes, of which the third and fourth are zero.
    if (position > data.size()) data.resize(position);
    for (std::size_t i = 0; i < count; ++i) {
        if (position < data.size()) {
            data[position] = bytes[i];
        } else {
            data.push_back(bytes[i]);
        }
        ++position;
    }
}

}  // namespace platform::assets

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::assets {

// A growable block of bytes with a read position, as handed out for data files and raw bytes.
// Multi-byte reads follow `littleEndian` (big-endian by default, the platform's default order).
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {}

    std::vector<std::uint8_t> data;
    std::size_t position = 0;
    bool littleEndian = false;

    std::size_t get_length() const { return data.size(); }
    std::size_t get_bytesAvailable() const { return position < data.size() ? data.size() - position : 0; }

    // Reads `length` bytes from the position as UTF-8 text (bytes as they are: no line-end
    // conversion, a byte-order mark kept); reads only what is there past the end.
    std::string readUTFBytes(std::size_t length);
    // Reading past the end throws runtime::Error; the position then does not move.
    std::uint8_t readUnsignedByte();
    std::uint32_t readUnsignedInt();
    void writeBytes(const std::uint8_t* bytes, std::size_t count);
    // The whole content as text, whatever the position.
    std::string toString() const { return std::string(data.begin(), data.end()); }
};

}  // namespace platform::assets

#include <gtest/gtest.h>

#include "platform/assets/ByteArray.h"
#include "runtime/Error.h"

using platform::assets::ByteArray;

namespace {

TEST(ByteArray, ReadsFromItsPositionAndNeverPastTheEnd) {
    ByteArray b({0xEF, 0xBB, 0xBF, 'h', 'i', '\r', '\n', 1, 2, 3, 4});
    EXPECT_EQ(b.readUTFBytes(7), "\xEF\xBB\xBFhi\r\n");  // bytes as they are: mark and CR LF kept
    EXPECT_EQ(b.readUnsignedInt(), 0x01020304u);         // big-endian by default
    EXPECT_EQ(b.get_bytesAvailable(), 0u);
    EXPECT_EQ(b.readUTFBytes(5), "");
    EXPECT_THROW(b.readUnsignedByte(), runtime::Error);
    b.position = 7;
    b.littleEndian = true;
    EXPECT_EQ(b.readUnsignedInt(), 0x04030201u);
    b.position = 9;
    EXPECT_THROW(b.readUnsignedInt(), runtime::Error);
    EXPECT_EQ(b.position, 9u);  // a failed read does not move
    b.position = 100;
    EXPECT_EQ(b.readUTFBytes(1), "");
    const std::uint8_t more[] = {'x', 'y'};
    b.writeBytes(more, 2);  // writing past the end fills the gap with zeros
    EXPECT_EQ(b.get_length(), 102u);
    EXPECT_EQ(b.data[101], 'y');
}

}  // namespace

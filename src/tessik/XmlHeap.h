#pragma once
#include <cstdint>

namespace tessik {

// The heap the XML parser has taken since it was first counted: what a map's parsed document keeps
// (a copy of its text and its nodes, held as long as its layers are) is what the parser took while
// the map was read. Counting starts at the first call; what the parser gives back is not counted.
class XmlHeap {
public:
    static int64_t allocated();
};

}  // namespace tessik

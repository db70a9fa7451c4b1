#pragma once

#include <string>

namespace tovrina::graphics::frames {

// Kinds of frame collections; a graphic files its collections by kind. USER carries a data string
// and two USER values are one kind only when their strings are equal.
class TovFrameCollectionType {
public:
    enum Index { IMAGE = 0, TILES = 1, ATLAS = 2, FONT = 3, USER = 4, FILTER = 5 };

    static TovFrameCollectionType image() { return TovFrameCollectionType(IMAGE); }
    static TovFrameCollectionType tiles() { return TovFrameCollectionType(TILES); }
    static TovFrameCollectionType atlas() { return TovFrameCollectionType(ATLAS); }
    static TovFrameCollectionType font() { return TovFrameCollectionType(FONT); }
    static TovFrameCollectionType user(std::string data) { return TovFrameCollectionType(USER, std::move(data)); }
    static TovFrameCollectionType filter() { return TovFrameCollectionType(FILTER); }

    Index get_index() const { return index_; }
    const std::string& get_data() const { return data_; }
    bool operator==(const TovFrameCollectionType& o) const { return index_ == o.index_ && data_ == o.data_; }
    bool operator!=(const TovFrameCollectionType& o) const { return !(*this == o); }
    std::string toString() const;

private:
    explicit TovFrameCollectionType(Index i, std::string data = {}) : index_(i), data_(std::move(data)) {}
    Index index_;
    std::string data_;
};

}  // namespace tovrina::graphics::frames

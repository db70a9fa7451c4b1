#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tovrina::tile {

class TovTile;

// The tile objects of a map, one per tile index. Each is made when first asked for, by the maker the
// map gave with the list: a map file whose first tile id is high asks for tens of thousands of
// indices that no cell may ever hold, and each would otherwise cost a whole object and its points.
// The map's maker gives a late object the state it would have had if made at once.
class TileObjectList {
public:
    using Make = std::function<std::shared_ptr<TovTile>(int32_t index)>;

    TileObjectList() = default;
    // The maker belongs to the map that holds the list.
    TileObjectList(const TileObjectList&) = delete;
    TileObjectList& operator=(const TileObjectList&) = delete;

    size_t size() const { return tiles_.size(); }
    bool empty() const { return tiles_.empty(); }
    // The tile object of the index, made now if it was not yet; null past the end. Inline: drawing
    // and collision ask for the tile object of every cell they visit.
    const std::shared_ptr<TovTile>& operator[](size_t index) const {
        if (index < tiles_.size() && tiles_[index]) return tiles_[index];
        return make(index);
    }
    // The same object, as a plain pointer.
    TovTile* objectAt(size_t index) const {
        if (index < tiles_.size()) {
            if (TovTile* tile = tiles_[index].get()) return tile;
        }
        return make(index).get();
    }
    // Calls the action with the index and the object of every object made so far, in index order.
    void forEachMade(const std::function<void(int32_t, TovTile&)>& action) const;
    // Destroys the objects made so far; the list then holds `count` indices made by `make`.
    void reset(size_t count, Make make);
    // Destroys the objects made so far; the list then holds none.
    void clear() { reset(0, nullptr); }

private:
    const std::shared_ptr<TovTile>& make(size_t index) const;

    mutable std::vector<std::shared_ptr<TovTile>> tiles_;
    Make make_;
};

}  // namespace tovrina::tile

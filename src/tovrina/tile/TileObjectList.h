#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tovrina::tile {

class TovTile;

// The tile objects of a map, one per tile index. Each is made when first asked for, by the maker the
// map gave with the list, and the slots are kept in pages of kPage made when one of their objects is:
// a tile set at a high first id asks for tens of thousands of indices that no cell may ever hold, and
// each would otherwise cost a whole object, or at least a slot, for nothing. An index costs one
// page pointer in kPage until an object of its page is made. The map's maker gives a late object the
// state it would have had if made at once.
class TileObjectList {
public:
    using Make = std::function<std::shared_ptr<TovTile>(int32_t index)>;
    static constexpr size_t kPageBits = 6;
    static constexpr size_t kPage = size_t{1} << kPageBits;
    // The heap that `count` slots take before any object is made (a page pointer per kPage), and
    // that a page takes once one of its objects is.
    static constexpr int64_t slotBytes(int64_t count) {
        return count <= 0 ? 0 : (count + static_cast<int64_t>(kPage) - 1) / static_cast<int64_t>(kPage) * 8;
    }
    static constexpr int64_t PAGE_BYTES = static_cast<int64_t>(kPage * sizeof(std::shared_ptr<TovTile>));

    TileObjectList() = default;
    // The maker belongs to the map that holds the list.
    TileObjectList(const TileObjectList&) = delete;
    TileObjectList& operator=(const TileObjectList&) = delete;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The tile object of the index, made now if it was not yet; null past the end. Inline: drawing
    // and collision ask for the tile object of every cell they visit.
    const std::shared_ptr<TovTile>& operator[](size_t index) const {
        if (const std::shared_ptr<TovTile>* made = madeAt(index)) return *made;
        return make(index);
    }
    // The same object, as a plain pointer.
    TovTile* objectAt(size_t index) const {
        if (const std::shared_ptr<TovTile>* made = madeAt(index)) return made->get();
        return make(index).get();
    }
    // Calls the action with the index and the object of every object made so far, in index order.
    void forEachMade(const std::function<void(int32_t, TovTile&)>& action) const;
    // The number of objects made so far.
    size_t madeCount() const { return made_; }
    // Destroys the objects made so far; the list then holds `count` indices made by `make`.
    void reset(size_t count, Make make);
    // Destroys the objects made so far; the list then holds none.
    void clear() { reset(0, nullptr); }

private:
    using Page = std::array<std::shared_ptr<TovTile>, kPage>;

    // The object of the index when it is made, else null.
    const std::shared_ptr<TovTile>* madeAt(size_t index) const {
        if (index >= size_) return nullptr;
        const Page* page = pages_[index >> kPageBits].get();
        if (!page) return nullptr;
        const std::shared_ptr<TovTile>& tile = (*page)[index & (kPage - 1)];
        return tile ? &tile : nullptr;
    }
    const std::shared_ptr<TovTile>& make(size_t index) const;

    mutable std::vector<std::unique_ptr<Page>> pages_;
    size_t size_ = 0;
    mutable size_t made_ = 0;
    Make make_;
};

}  // namespace tovrina::tile

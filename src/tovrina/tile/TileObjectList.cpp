#include "tovrina/tile/TileObjectList.h"

#include <utility>

#include "tovrina/tile/TovTile.h"

namespace tovrina::tile {

const std::shared_ptr<TovTile>& TileObjectList::make(size_t index) const {
    static const std::shared_ptr<TovTile> none;
    if (index >= tiles_.size()) return none;
    std::shared_ptr<TovTile>& tile = tiles_[index];
    if (!tile && make_) tile = make_(static_cast<int32_t>(index));
    return tile;
}

void TileObjectList::forEachMade(const std::function<void(int32_t, TovTile&)>& action) const {
    for (size_t i = 0; i < tiles_.size(); ++i) {
        std::shared_ptr<TovTile> tile = tiles_[i];  // held: the action may reshape the list
        if (tile) action(static_cast<int32_t>(i), *tile);
    }
}

void TileObjectList::reset(size_t count, Make make) {
    // Taken out first: a destroyed tile may lead back to this list.
    std::vector<std::shared_ptr<TovTile>> old;
    old.swap(tiles_);
    make_ = nullptr;
    for (const auto& tile : old) {
        if (tile) tile->destroy();
    }
    tiles_.assign(count, nullptr);
    make_ = std::move(make);
}

}  // namespace tovrina::tile

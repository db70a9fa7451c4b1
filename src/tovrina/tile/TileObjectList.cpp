#include "tovrina/tile/TileObjectList.h"

#include <utility>

#include "tovrina/tile/TovTile.h"

namespace tovrina::tile {

const std::shared_ptr<TovTile>& TileObjectList::make(size_t index) const {
    static const std::shared_ptr<TovTile> none;
    if (index >= size_ || !make_) return none;
    std::unique_ptr<Page>& page = pages_[index >> kPageBits];
    if (!page) page = std::make_unique<Page>();
    std::shared_ptr<TovTile>& tile = (*page)[index & (kPage - 1)];
    if (!tile) {
        tile = make_(static_cast<int32_t>(index));
        if (tile) ++made_;
    }
    return tile;
}

void TileObjectList::forEachMade(const std::function<void(int32_t, TovTile&)>& action) const {
    for (size_t p = 0; p < pages_.size(); ++p) {
        for (size_t k = 0; k < kPage; ++k) {
            // Looked up anew each time and held: the action may make objects or reshape the list.
            if (p >= pages_.size() || !pages_[p]) break;
            std::shared_ptr<TovTile> tile = (*pages_[p])[k];
            if (tile) action(static_cast<int32_t>((p << kPageBits) | k), *tile);
        }
    }
}

void TileObjectList::reset(size_t count, Make make) {
    // Taken out first: a destroyed tile may lead back to this list.
    std::vector<std::unique_ptr<Page>> old;
    old.swap(pages_);
    size_ = 0;
    made_ = 0;
    make_ = nullptr;
    for (const auto& page : old) {
        if (!page) continue;
        for (const auto& tile : *page) {
            if (tile) tile->destroy();
        }
    }
    pages_.resize((count + kPage - 1) / kPage);
    size_ = count;
    make_ = std::move(make);
}

}  // namespace tovrina::tile

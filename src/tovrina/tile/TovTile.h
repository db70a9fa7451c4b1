#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "tovrina/TovObject.h"

namespace tovrina::graphics::frames {
class TovFrame;
}

namespace tovrina::tile {

class TovTilemap;

// The collision object of one tile index of a tile map. Every cell holding that index shares it:
// collision moves it onto each cell in turn just before that cell is tested, so its position, size
// and `last` mean something only inside a callback, for the cell being tested.
class TovTile : public TovObject {
public:
    // Called with (this tile, the object) when an object overlaps a cell of this tile index.
    using Callback = std::function<void(TovObject*, TovObject*)>;
    // Which objects trigger the callback: a class test, made with filterOf.
    using Filter = std::function<bool(const TovObject*)>;

    Callback callbackFunction;
    Filter filter;
    TovTilemap* tilemap = nullptr;  // not owned: the map owns its tiles
    int32_t index = 0;
    int32_t mapIndex = 0;  // grid index of the cell where callbackFunction last ran
    std::shared_ptr<graphics::frames::TovFrame> frame;

    // Standing at (0, 0) with the given size, immovable and not moving.
    static std::shared_ptr<TovTile> create(TovTilemap* tilemap, int32_t index, double width, double height,
                                           bool visible, int32_t allowCollisions);

    // The filter that lets objects of class C, or of a class derived from it, through.
    template <class C>
    static Filter filterOf() {
        return [](const TovObject* object) { return dynamic_cast<const C*>(object) != nullptr; };
    }

    // Drops the callback, the map and the frame (the filter stays), then TovObject's destroy.
    void destroy() override;

protected:
    TovTile() = default;
};

}  // namespace tovrina::tile

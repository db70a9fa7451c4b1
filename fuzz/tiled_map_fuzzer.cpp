// The map-file reader over arbitrary map files: the bytes are parsed as a whole map, every tile
// layer's ids are decoded (base64, zlib or CSV) and loaded into a tile map as the level loader does,
// an object collides with it, a ray crosses it and a path is searched over its declared grid. Like
// the level loader, it keeps every layer's ids and tile map until the whole map is done, so that
// what many layers take together counts. The seeds include files at and past the reader's fixed
// bounds (declared sizes of the map, of a layer and of all its layers, inflated data of a layer and
// of all its layers, first tile ids, the path finder's grid). A fault of the file must be an error,
// never a crash, a read outside memory or an allocation the file's size does not justify.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/addons/editors/tiled/TiledMap.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"
#include "tovrina/addons/editors/tiled/TiledTileLayer.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/tile/TovTilemap.h"

using namespace tovrina::addons::editors::tiled;

namespace {

// The engine's statics and a sheet of four 16-pixel tiles, made once for the whole run.
const std::shared_ptr<tovrina::graphics::frames::TovFramesCollection>& sheet() {
    static const auto frames = [] {
        runtime::setTraceSink([](const std::string&) {});
        tovrina::TovG::initStatics();
        tovrina::TovG::renderTile = true;
        auto graphic =
            tovrina::TovG::bitmap->add(std::make_shared<platform::display::BitmapData>(64, 16, true, 0xFF808080), false,
                                       std::string("fuzz-sheet"));
        graphic->persist = true;
        std::shared_ptr<tovrina::graphics::frames::TovFramesCollection> cut =
            tovrina::graphics::frames::TovTileFrames::fromGraphic(graphic, tovrina::math::TovPoint::get(16, 16));
        return cut;
    }();
    return frames;
}

void exercise(TiledMap& map) {
    auto tileset = map.tilesetsInOrder().empty() ? nullptr : map.tilesetsInOrder().front();
    std::vector<std::shared_ptr<tovrina::tile::TovTilemap>> built;
    for (const auto& layer : map.layers) {
        if (layer->type == TiledLayerType::OBJECT) {
            for (const auto& object : static_cast<TiledObjectLayer&>(*layer).objects)
                (void)object->get_flippedHorizontally();
            continue;
        }
        if (layer->type != TiledLayerType::TILE) continue;
        auto& tiles = static_cast<TiledTileLayer&>(*layer);
        try {
            const std::vector<int32_t>& ids = tiles.get_tileArray();
            auto tilemap = tovrina::tile::TovTilemap::create();
            tilemap->loadMapFromArray(ids, map.width, map.height, sheet(), 16, 16, std::nullopt,
                                      tileset ? tileset->firstGID : 1, 1, 1);
            auto object = tovrina::TovObject::create(20, 20, 40, 40);
            tilemap->overlapsWithCallback(object.get(), nullptr);
            tovrina::math::TovPoint start(0, 30), end(200, 90), hit;
            tilemap->ray(start, end, &hit);
            tovrina::math::TovPoint from(8, 8), to(56, 24);
            (void)tilemap->findPath(from, to, true, true, 2);
            object->destroy();
            built.push_back(tilemap);
        } catch (const runtime::Error&) {
        }
    }
    for (const auto& tilemap : built) tilemap->destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sheet();
    try {
        TiledMap map(TiledXml::parse(std::string(reinterpret_cast<const char*>(data), size)));
        exercise(map);
    } catch (const runtime::Error&) {
    }
    return 0;
}

// Arbitrary map files through the level loader, as the game loads its maps: the map-file reader
// parses the bytes as a whole map, and the loader decodes every tile layer's ids (base64, zlib or
// CSV) and builds a tile map of each, with every tile set's image a sheet of four 16-pixel tiles.
// Then every object is read, every tile map collides with an object and is crossed by a ray, a path
// is searched over the first one's declared grid, and the level is destroyed. The seeds name a tile
// set in every tile layer, so that the loader reaches each, and include files at and past the
// reader's and the loader's fixed bounds (declared sizes of the map and of a layer, inflated data of
// a layer and of all its layers, first tile ids, tile maps, tile indices and distinct tiles of a
// level, the path finder's grid) and levels of many layers over many tile sets at high first ids,
// as real maps have them. A fault of the file must be an error, never a crash, a read
// outside memory or an allocation or a time the file's size does not justify.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tessik/TesTiled.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/addons/editors/tiled/TiledLayerType.h"
#include "tovrina/addons/editors/tiled/TiledObjectLayer.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/tile/TovTilemap.h"

using namespace tovrina::addons::editors::tiled;

namespace {

const char* const kLevel = "fuzz:maps/level.tmx";

// The map under test at kLevel, and a sheet of four 16-pixel tiles for every image it names.
class FuzzAssets : public platform::assets::AssetLibrary {
public:
    std::string level;
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type) override {
        return id == "maps/level.tmx" || type != platform::assets::AssetType::TEXT;
    }
    bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
    std::optional<std::string> getText(const std::string& id) override {
        if (id == "maps/level.tmx") return level;
        return std::nullopt;
    }
    platform::assets::BitmapDataPtr getBitmapData(const std::string&) override {
        return std::make_shared<platform::display::BitmapData>(64, 16, true, 0xFF808080);
    }
};

// The engine's statics and the assets, made once for the whole run.
FuzzAssets& assets() {
    static const std::shared_ptr<FuzzAssets> library = [] {
        runtime::setTraceSink([](const std::string&) {});
        tovrina::TovG::initStatics();
        tovrina::TovG::renderTile = true;
        auto made = std::make_shared<FuzzAssets>();
        platform::assets::Assets::registerLibrary("fuzz", made);
        // Every image a file names would otherwise stay cached for the rest of the run.
        platform::assets::Assets::cache.enabled = false;
        return made;
    }();
    return *library;
}

void exercise(tovrina::tile::TovTilemap& tilemap, bool searchPath) {
    auto object = tovrina::TovObject::create(20, 20, 40, 40);
    tilemap.overlapsWithCallback(object.get(), nullptr);
    tovrina::math::TovPoint start(0, 30), end(200, 90), hit;
    tilemap.ray(start, end, &hit);
    // One search per file: it walks the whole declared grid, the same for every layer.
    if (searchPath) {
        tovrina::math::TovPoint from(8, 8), to(56, 24);
        (void)tilemap.findPath(from, to, true, true, 2);
    }
    object->destroy();
}

void load() {
    tessik::TesTiled level(kLevel, nullptr);
    for (const auto& layer : level.layers) {
        if (layer->type != TiledLayerType::OBJECT) continue;
        for (const auto& object : static_cast<TiledObjectLayer&>(*layer).objects)
            (void)object->get_flippedHorizontally();
    }
    bool searchPath = true;
    for (const auto& group : {level.backgroundTiles, level.foregroundTiles, level.collidableTileLayers}) {
        for (const auto& member : *group->members) {
            if (auto* tilemap = dynamic_cast<tovrina::tile::TovTilemap*>(member.get())) {
                exercise(*tilemap, searchPath);
                searchPath = false;
            }
        }
        group->destroy();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzAssets& library = assets();
    library.level.assign(reinterpret_cast<const char*>(data), size);
    try {
        load();
    } catch (const runtime::Error&) {
    }
    // A level's sheets leave with it, as at the game's switch of states.
    tovrina::TovG::bitmap->clearCache();
    return 0;
}

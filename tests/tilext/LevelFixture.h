#pragma once
// Levels loaded by the level loader in a running game, from texts and sheets a test gives
// (testsupport::LevelShapeAssets under the library "level"), then drawn screen by screen and collided.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "support/LevelShapes.h"
#include "support/SpriteScene.h"
#include "tessik/TesTiled.h"
#include "tovrina/TovObject.h"
#include "tovrina/tile/TovTilemap.h"

namespace tilext {

struct LevelScene : testsupport::SpriteScene {
    static constexpr const char* kLevel = "level:assets/maps/level.tmx";
    std::shared_ptr<testsupport::LevelShapeAssets> assets = std::make_shared<testsupport::LevelShapeAssets>();
    std::shared_ptr<tessik::TesTiled> level;
    std::string error;

    void SetUp() override {
        SpriteScene::SetUp();
        assets->images["assets/maps/tiles.png"] = testsupport::sheetOf({1, 38, 38});
        platform::assets::Assets::registerLibrary("level", assets);
    }
    void TearDown() override {
        level.reset();
        platform::assets::Assets::registerLibrary("level", nullptr);
        SpriteScene::TearDown();
    }
    // Loads the level text: true when it loaded; else `error` holds what refused it.
    bool load(const std::string& text) {
        assets->texts["assets/maps/level.tmx"] = text;
        level.reset();
        error.clear();
        try {
            level = std::make_shared<tessik::TesTiled>(kLevel, nullptr);
        } catch (const runtime::Error& e) {
            error = e.what();
            return false;
        }
        return true;
    }
    // The tile maps of the loaded level, in the order of its layers.
    std::vector<std::shared_ptr<tovrina::tile::TovTilemap>> tileMaps() const {
        std::vector<std::shared_ptr<tovrina::tile::TovTilemap>> maps;
        if (!level) return maps;
        for (const auto& group : {level->backgroundTiles, level->foregroundTiles, level->collidableTileLayers}) {
            for (const auto& member : *group->members)
                if (auto map = std::dynamic_pointer_cast<tovrina::tile::TovTilemap>(member)) maps.push_back(map);
        }
        return maps;
    }
    // Every screen of the level drawn, and every cell collided with an object as large as the map.
    void drawAndCollideEveryCell() {
        for (const auto& group : {level->backgroundTiles, level->foregroundTiles, level->collidableTileLayers})
            add(group);
        for (int32_t top = 0; top < std::max(level->fullHeight, 1); top += tovrina::TovG::height) {
            for (int32_t left = 0; left < std::max(level->fullWidth, 1); left += tovrina::TovG::width) {
                camera()->scroll->set(left, top);
                frame();
            }
        }
        auto object = tovrina::TovObject::create(0, 0, std::max(level->fullWidth, 1), std::max(level->fullHeight, 1));
        for (auto& map : tileMaps()) map->overlapsWithCallback(object.get(), nullptr);
        object->destroy();
    }
};

}  // namespace tilext

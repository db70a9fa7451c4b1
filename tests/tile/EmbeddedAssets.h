#pragma once
// The program's embedded assets served by their ids straight from the resource table, for tests
// of the engine's layer (below the shell and its catalogue): texts and PNG images. A test may add
// texts of its own (maps made for it), served before the embedded ones.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/render/PngCodec.h"

namespace tilemaps {

class EmbeddedAssets : public platform::assets::AssetLibrary {
public:
    std::map<std::string, std::string> texts;

    EmbeddedAssets() {
        for (const auto& [id, name] : platform::assets::Resources::assetIds()) names_[id] = name;
    }
    bool exists(const std::string& id, std::optional<platform::assets::AssetType>) override {
        return texts.count(id) != 0 || names_.count(id) != 0;
    }
    bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
    std::optional<std::string> getText(const std::string& id) override {
        if (auto own = texts.find(id); own != texts.end()) return own->second;
        auto bytes = lookup(id);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }
    platform::assets::BitmapDataPtr getBitmapData(const std::string& id) override {
        auto bytes = lookup(id);
        return bytes ? platform::render::PngCodec::decode(bytes->data(), bytes->size()) : nullptr;
    }

private:
    std::optional<std::vector<std::uint8_t>> lookup(const std::string& id) const {
        auto it = names_.find(id);
        return it == names_.end() ? std::nullopt : platform::assets::Resources::lookup(it->second);
    }
    std::map<std::string, std::string> names_;
};

}  // namespace tilemaps

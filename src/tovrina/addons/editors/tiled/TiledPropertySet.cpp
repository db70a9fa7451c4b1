/*
 * Keeps properties as text by name; repeated calls of extend add to the same map.
 */
#include "tovrina/addons/editors/tiled/TiledPropertySet.h"

namespace tovrina::addons::editors::tiled {

void TiledPropertySet::extend(pugi::xml_node source) {
    for (pugi::xml_node property : source.children("property")) {
        std::string name = TiledXml::get(property, "name");
        keys[name] = TiledXml::get(property, "value");
    }
}

std::optional<std::string> TiledPropertySet::get(const std::string& key) const {
    auto it = keys.find(key);
    // An absent key gives no value, whereas a property stored with empty text gives an empty
    // string.
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> TiledPropertySet::keysIterator() const {
    std::vector<std::string> names;
    names.reserve(keys.size());
    // The names come out in the map's sorted order, not in document order.
    for (const auto& entry : keys) names.push_back(entry.first);
    return names;
}

}  // namespace tovrina::addons::editors::tiled

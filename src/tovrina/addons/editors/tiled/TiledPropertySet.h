#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/addons/editors/tiled/TiledXml.h"

namespace tovrina::addons::editors::tiled {

// Named text properties of a map, layer, tile set, tile or object. Values stay text.
class TiledPropertySet {
public:
    std::map<std::string, std::string> keys;

    // Merges the "property" children of a "properties" element; a later name replaces an earlier one.
    void extend(pugi::xml_node source);
    std::optional<std::string> get(const std::string& key) const;
    bool contains(const std::string& key) const { return keys.count(key) != 0; }
    std::vector<std::string> keysIterator() const;
    // A property read as if it were a named field of the set.
    std::optional<std::string> resolve(const std::string& name) const { return get(name); }
};

}  // namespace tovrina::addons::editors::tiled

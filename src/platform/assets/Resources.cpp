/*
 * Answers queries by walking the resource table from its start to the entry with a null name, so a
 * search takes time in proportion to the table, and the first of two equal names wins. Nothing is
 * cached between calls.
 */
#include "platform/assets/Resources.h"

#include "platform/assets/ResourceTable.h"

namespace platform::assets {

namespace {
const ResourceEntry* find(std::string_view name) {
    for (const ResourceEntry* e = resourceTable; e->name != nullptr; ++e) {
        if (name == e->name) return e;
    }
    return nullptr;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> Resources::lookup(std::string_view name) {
    const ResourceEntry* e = find(name);
    // Nothing means an unknown name; a resource of zero bytes still gives a vector, an empty one.
    if (e == nullptr) return std::nullopt;
    return std::vector<std::uint8_t>(e->begin, e->end);
}

std::optional<std::span<const std::uint8_t>> Resources::view(std::string_view name) {
    const ResourceEntry* e = find(name);
    if (e == nullptr) return std::nullopt;
    return std::span<const std::uint8_t>(e->begin, e->end);
}

bool Resources::has(std::string_view name) { return find(name) != nullptr; }

std::vector<std::string> Resources::names() {
    std::vector<std::string> out;
    for (const ResourceEntry* e = resourceTable; e->name != nullptr; ++e) out.emplace_back(e->name);
    return out;
}

std::vector<std::pair<std::string, std::string>> Resources::assetIds() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ResourceEntry* e = resourceTable; e->name != nullptr; ++e) {
        // Tests the id's first character, so every entry before the end needs a non-null id, ""
        // included.
        if (*e->id) out.emplace_back(e->id, e->name);
    }
    return out;
}

}  // namespace platform::assets

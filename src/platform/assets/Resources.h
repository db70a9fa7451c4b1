#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::assets {

// Lookup of the resources built into the program, by exact (case-sensitive) name.
class Resources {
public:
    // A fresh copy of the resource's bytes, or nothing when no resource has that name.
    static std::optional<std::vector<std::uint8_t>> lookup(std::string_view name);
    // The resource's bytes where the program holds them (they never change), or nothing.
    static std::optional<std::span<const std::uint8_t>> view(std::string_view name);
    static bool has(std::string_view name);
    // The names of every resource, in table order.
    static std::vector<std::string> names();
    // (asset id, resource name) of every resource that stands for an asset id, in table order.
    static std::vector<std::pair<std::string, std::string>> assetIds();
};

}  // namespace platform::assets

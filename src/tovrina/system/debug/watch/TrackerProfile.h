#pragma once
#include <optional>
#include <string>
#include <vector>

namespace runtime {
class ClassInfo;
}

namespace tovrina::system::debug::watch {

// What a tracker window shows for objects of one class: the names of their numeric fields. The
// profiles of the classes named as extensions add their fields first.
class TrackerProfile {
public:
    explicit TrackerProfile(const runtime::ClassInfo* objectClass,
                            std::optional<std::vector<std::string>> variables = std::nullopt,
                            std::optional<std::vector<const runtime::ClassInfo*>> extensions = std::nullopt);

    const runtime::ClassInfo* objectClass = nullptr;
    std::optional<std::vector<std::string>> variables;
    std::optional<std::vector<const runtime::ClassInfo*>> extensions;

    // "(variables: [x,y] | extensions: null)": the lists' text forms (classes by name), null when absent.
    std::string toString() const;
};

}  // namespace tovrina::system::debug::watch

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace runtime {
class ClassInfo;
}

namespace tovrina::system::debug::watch {

// What a tracker would show for objects of one class: the names of the fields to track, and further
// classes named as extensions. Nothing in this program reads a profile.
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

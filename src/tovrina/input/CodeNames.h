#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrina::input {

// Names of integer codes (key codes, gamepad input ids) and the two lookups between them. A name is
// found whatever the case of its ASCII letters.
class CodeNames {
public:
    using List = std::vector<std::pair<std::string, int32_t>>;

    explicit CodeNames(List names) : names_(std::move(names)) {
        for (auto& [name, code] : names_) {
            fromName_.emplace(name, code);
            toName_.emplace(code, name);
        }
    }

    const List& names() const { return names_; }
    const std::map<std::string, int32_t>& fromStringMap() const { return fromName_; }
    const std::map<int32_t, std::string>& toStringMap() const { return toName_; }

    // The code of a name, ASCII letters upper-cased first; `none` when the name is unknown.
    int32_t fromString(const std::string& name, int32_t none) const {
        std::string upper = name;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        auto it = fromName_.find(upper);
        return it == fromName_.end() ? none : it->second;
    }
    // The name of a code, or no text at all when it has none.
    std::optional<std::string> toString(int32_t code) const {
        auto it = toName_.find(code);
        if (it == toName_.end()) return std::nullopt;
        return it->second;
    }

private:
    List names_;
    std::map<std::string, int32_t> fromName_;
    std::map<int32_t, std::string> toName_;
};

}  // namespace tovrina::input

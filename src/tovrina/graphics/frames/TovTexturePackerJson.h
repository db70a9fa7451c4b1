#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tovrina::graphics::frames {

// The entries of a TexturePacker JSON description, read in one pass over the text. Only the top
// object's member "frames" is kept: as an array, its object elements are the entries, named by
// their "filename"; as an object, each member is an entry named by its key. Entries come out in the
// order written and are never looked up by name, so the cost is linear in the text whichever form
// is used; a name written twice gives two entries (the frame collection keeps the first, as it does
// for the array form). A top object with "frames" written twice keeps the last.
class TovTexturePackerJson {
public:
    struct Entry {
        std::optional<std::string> name;
        nlohmann::json data;  // one entry's own members, looked up by name
    };

    // Throws runtime::Error ("Invalid JSON: <reason>") for a text that is not one JSON value. A
    // value of another shape (no top object, no "frames", "frames" neither array nor object) gives
    // no entries.
    static std::vector<Entry> read(const std::string& text);

    // An entry member read as a name: strings as they are, null or missing as none, other values in
    // their JSON form.
    static std::optional<std::string> textOf(const nlohmann::json& object, const char* name);
};

}  // namespace tovrina::graphics::frames

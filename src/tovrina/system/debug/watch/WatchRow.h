#pragma once
#include <string>

namespace tovrina::system::debug::watch {

// One line of a watch window: a name and the text of its value.
struct WatchRow {
    std::string name;
    std::string value;
    bool operator==(const WatchRow&) const = default;
};

}  // namespace tovrina::system::debug::watch

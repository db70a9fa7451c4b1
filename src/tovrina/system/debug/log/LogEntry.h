#pragma once
#include <cstdint>
#include <string>

namespace tovrina::system::debug::log {

// One message of the log as it is shown: its text (the style's prefix included) and the look its
// style had when it was logged.
struct LogEntry {
    std::string text;
    uint32_t color = 0xFFFFFF;
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
};

}  // namespace tovrina::system::debug::log

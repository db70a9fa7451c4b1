#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tovrina/system/replay/CodeValuePair.h"
#include "tovrina/system/replay/MouseRecord.h"

namespace tovrina::system::replay {

// The input of one recorded frame and its line of the replay text:
//   <frame>k<code>:<value>,<code>:<value>...m<x>,<y>,<button>,<wheel>
// with nothing between "k" and "m" without keys and nothing after "m" without a mouse record.
class FrameRecord {
public:
    using KeyList = std::shared_ptr<std::vector<CodeValuePair>>;
    using MousePtr = std::shared_ptr<MouseRecord>;

    int32_t frame = 0;
    KeyList keys;    // null when no key was down
    MousePtr mouse;  // null when the mouse had nothing to record

    // `frame` rounded down; returns this record.
    FrameRecord* create(double frame, KeyList keys = nullptr, MousePtr mouse = nullptr);
    // Drops the keys and the mouse record.
    void destroy();
    // The record's line, without a line end.
    std::string save() const;
    // Fills a new record from one line; returns this record. The line comes from outside: whatever
    // cannot be read is left out (see the notes in FrameRecord.cpp), nothing fails.
    FrameRecord* load(std::string_view line);

    // The reading of one line without lists of its own: appends the line's key pairs to `keys`, sets
    // `mouse` when the line has a mouse record, and returns the frame number.
    static int32_t read(std::string_view line, std::vector<CodeValuePair>& keys, std::optional<MouseRecord>& mouse);
    // Appends the line of a record of these parts to `out`, without a line end.
    static void write(std::string& out, int32_t frame, std::span<const CodeValuePair> keys, const MouseRecord* mouse);
};

}  // namespace tovrina::system::replay

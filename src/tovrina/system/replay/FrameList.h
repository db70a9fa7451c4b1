#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tovrina/system/replay/CodeValuePair.h"
#include "tovrina/system/replay/FrameRecord.h"
#include "tovrina/system/replay/MouseRecord.h"

namespace tovrina::system::replay {

// The records of a replay, packed: each record is its frame number, where its keys end in one list
// of every record's keys and where its mouse stands in one list of mouse records (12 bytes a record,
// 8 a key, 16 a mouse), so a long recording holds little more than its text. A record without keys
// reads back with none (null), like one whose list was empty: both have the same line.
class FrameList {
public:
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }

    void push_back(const FrameRecord& record);
    // Reads one line of a replay text (FrameRecord::read) into a new record.
    void pushLine(std::string_view line);
    // The record at `index` as a FrameRecord with lists of its own.
    FrameRecord operator[](size_t index) const;

    int32_t frameAt(size_t index) const { return records_[index].frame; }
    std::span<const CodeValuePair> keysAt(size_t index) const;
    // Null when the record has no mouse.
    const MouseRecord* mouseAt(size_t index) const;
    // Appends the record's line, without a line end.
    void writeLine(size_t index, std::string& out) const;

    // Room for `count` records more, made at once.
    void reserve(size_t count) { records_.reserve(records_.size() + count); }
    // Gives back the room the lists grew beyond what they hold.
    void shrinkToFit();
    // Bytes the three lists have taken from the heap.
    size_t bytesHeld() const;

private:
    struct Packed {
        int32_t frame;
        uint32_t keysEnd;  // one past the record's last key in keys_
        int32_t mouse;     // index in mice_, or NO_MOUSE
    };
    static constexpr int32_t NO_MOUSE = -1;

    void add(int32_t frame, const MouseRecord* mouse);

    std::vector<Packed> records_;
    std::vector<CodeValuePair> keys_;
    std::vector<MouseRecord> mice_;
};

}  // namespace tovrina::system::replay

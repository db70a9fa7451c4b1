/*
 * Stores replay records in three flat lists and rebuilds single records from them on demand. Both
 * ways of adding a record append its keys first and then call add, which closes the record at the
 * current end of the key list. Reading takes a record's keys from between the previous record's
 * end and its own.
 */
#include "tovrina/system/replay/FrameList.h"

#include <limits>
#include <memory>
#include <optional>

#include "runtime/Error.h"

namespace tovrina::system::replay {

// The record's keys must already be in keys_, because its end is taken from the current size.
void FrameList::add(int32_t frame, const MouseRecord* mouse) {
    // The packed indices are 32-bit; a replay text within its size limit stays far below them.
    if (keys_.size() > std::numeric_limits<uint32_t>::max() ||
        mice_.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw runtime::Error("A replay cannot hold more than 4294967295 key pairs or 2147483647 mouse records.");
    int32_t mouseIndex = NO_MOUSE;
    if (mouse) {
        mouseIndex = static_cast<int32_t>(mice_.size());
        mice_.push_back(*mouse);
    }
    records_.push_back({frame, static_cast<uint32_t>(keys_.size()), mouseIndex});
}

void FrameList::push_back(const FrameRecord& record) {
    const size_t keysBefore = keys_.size();
    if (record.keys) keys_.insert(keys_.end(), record.keys->begin(), record.keys->end());
    try {
        add(record.frame, record.mouse.get());
    } catch (...) {
        // Keys left behind by a failed add would fall to the next record, whose range starts at
        // the last stored end.
        keys_.resize(keysBefore);
        throw;
    }
}

void FrameList::pushLine(std::string_view line) {
    const size_t keysBefore = keys_.size();
    std::optional<MouseRecord> mouse;
    const int32_t frame = FrameRecord::read(line, keys_, mouse);
    try {
        add(frame, mouse ? &*mouse : nullptr);
    } catch (...) {
        keys_.resize(keysBefore);
        throw;
    }
}

// With stored ends 2, 2 and 5, record 0 has keys 0 and 1, record 1 has none and record 2 has keys
// 2 to 4. The index is not checked, and the span is valid only until keys_ is next changed.
std::span<const CodeValuePair> FrameList::keysAt(size_t index) const {
    const size_t begin = index == 0 ? 0 : records_[index - 1].keysEnd;
    return std::span<const CodeValuePair>(keys_).subspan(begin, records_[index].keysEnd - begin);
}

// The pointer leads into mice_, so adding a record or shrinking the lists can invalidate it.
const MouseRecord* FrameList::mouseAt(size_t index) const {
    const int32_t mouse = records_[index].mouse;
    return mouse == NO_MOUSE ? nullptr : &mice_[static_cast<size_t>(mouse)];
}

FrameRecord FrameList::operator[](size_t index) const {
    FrameRecord record;
    auto keys = keysAt(index);
    const MouseRecord* mouse = mouseAt(index);
    record.create(frameAt(index),
                  keys.empty() ? nullptr : std::make_shared<std::vector<CodeValuePair>>(keys.begin(), keys.end()),
                  mouse ? std::make_shared<MouseRecord>(*mouse) : nullptr);
    return record;
}

void FrameList::writeLine(size_t index, std::string& out) const {
    FrameRecord::write(out, frameAt(index), keysAt(index), mouseAt(index));
}

void FrameList::shrinkToFit() {
    records_.shrink_to_fit();
    keys_.shrink_to_fit();
    mice_.shrink_to_fit();
}

// Counts capacity rather than size, so room reserved but not yet used is included.
size_t FrameList::bytesHeld() const {
    return records_.capacity() * sizeof(Packed) + keys_.capacity() * sizeof(CodeValuePair) +
           mice_.capacity() * sizeof(MouseRecord);
}

}  // namespace tovrina::system::replay

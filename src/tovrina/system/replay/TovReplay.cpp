#include "tovrina/system/replay/TovReplay.h"

#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "runtime/TextReading.h"
#include "tovrina/TovG.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"

namespace tovrina::system::replay {

void TovReplay::create(int32_t value) {
    destroy();
    init();
    seed = value;
    rewind();
}

void TovReplay::init() {
    _capacity = 100;
    _frames.emplace();
    frameCount = 0;
}

void TovReplay::destroy() {
    if (!_frames) return;
    for (auto it = _frames->rbegin(); it != _frames->rend(); ++it) it->destroy();
    _frames.reset();
}

void TovReplay::store(FrameRecord record) {
    _frames->push_back(std::move(record));
    frameCount = runtime::addInt32(frameCount, 1);
    // The list grows as records come; the capacity is the count's bookkeeping only.
    if (frameCount >= _capacity) _capacity = runtime::mulInt32(_capacity, 2);
}

void TovReplay::recordFrame() {
    // Recording into a replay that was never created starts its list rather than failing.
    if (!_frames) init();
    auto keys = TovG::keys ? TovG::keys->record() : nullptr;
    auto mouse = TovG::mouse ? TovG::mouse->record() : nullptr;
    if (!keys && !mouse) {
        frame = runtime::addInt32(frame, 1);
        return;
    }
    FrameRecord record;
    record.create(frame, std::move(keys), std::move(mouse));
    frame = runtime::addInt32(frame, 1);
    store(std::move(record));
}

void TovReplay::playNextFrame() {
    if (TovG::inputs) TovG::inputs->reset();
    if (!_frames || _marker >= frameCount || static_cast<size_t>(_marker) >= _frames->size()) {
        finished = true;
        return;
    }
    const FrameRecord& record = (*_frames)[static_cast<size_t>(_marker)];
    bool due = record.frame == frame;
    frame = runtime::addInt32(frame, 1);
    if (!due) return;
    ++_marker;
    if (record.keys && TovG::keys) TovG::keys->playback(*record.keys);
    if (record.mouse && TovG::mouse) TovG::mouse->playback(*record.mouse);
}

void TovReplay::rewind() {
    _marker = 0;
    frame = 0;
    finished = false;
}

std::optional<std::string> TovReplay::save() const {
    if (frameCount <= 0 || !_frames) return std::nullopt;
    std::string text = runtime::toString(seed);
    text += '\n';
    for (const auto& record : *_frames) {
        text += record.save();
        text += '\n';
    }
    return text;
}

void TovReplay::load(std::string_view text) {
    init();
    size_t start = 0;
    bool first = true;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (first) {
            seed = runtime::parseLeadingInt(line).value_or(0);
            first = false;
        } else if (line.size() > 3) {
            FrameRecord record;
            record.load(line);
            store(std::move(record));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    rewind();
}

}  // namespace tovrina::system::replay

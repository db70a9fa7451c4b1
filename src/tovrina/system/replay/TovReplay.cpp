/*
 * Records keyboard and mouse input frame by frame, plays it back, and converts it to and from
 * text. Recording and playback share the frame counter, so rewind has to come before playing what
 * was just recorded. Frames without input get no record; playback finds the gaps by comparing each
 * record's frame number with the counter.
 */
#include "tovrina/system/replay/TovReplay.h"

#include "runtime/Error.h"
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

void TovReplay::destroy() { _frames.reset(); }

void TovReplay::counted() {
    // The 100th record makes the count reach the initial capacity of 100, which then becomes 200.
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
        // A frame without input still advances the counter; otherwise later records would be
        // played too early.
        frame = runtime::addInt32(frame, 1);
        return;
    }
    FrameRecord record;
    record.create(frame, std::move(keys), std::move(mouse));
    frame = runtime::addInt32(frame, 1);
    _frames->push_back(record);
    counted();
}

void TovReplay::playNextFrame() {
    // Input is reset before the record is applied, so nothing carries over into frames without
    // one.
    if (TovG::inputs) TovG::inputs->reset();
    if (!_frames || _marker >= frameCount || static_cast<size_t>(_marker) >= _frames->size()) {
        finished = true;
        return;
    }
    const auto index = static_cast<size_t>(_marker);
    // With records for frames 0 and 5, the calls for frames 1 to 4 only advance the counter. The
    // match is exact and one record is played per call, so records must stand in strictly rising
    // frame order.
    bool due = _frames->frameAt(index) == frame;
    frame = runtime::addInt32(frame, 1);
    if (!due) return;
    ++_marker;
    auto keys = _frames->keysAt(index);
    if (!keys.empty() && TovG::keys) {
        // Copied into a member list, whose room is reused from one played frame to the next.
        playedKeys_.assign(keys.begin(), keys.end());
        TovG::keys->playback(playedKeys_);
    }
    if (const MouseRecord* mouse = _frames->mouseAt(index); mouse && TovG::mouse) TovG::mouse->playback(*mouse);
}

// Resets only the playing position; the records and the seed stay.
void TovReplay::rewind() {
    _marker = 0;
    frame = 0;
    finished = false;
}

// Writes the seed on the first line and then one line per record, each ended by a newline; without
// records there is no text at all.
std::optional<std::string> TovReplay::save() const {
    if (frameCount <= 0 || !_frames) return std::nullopt;
    std::string text = runtime::toString(seed);
    text += '\n';
    for (size_t i = 0; i < _frames->size(); ++i) {
        _frames->writeLine(i, text);
        text += '\n';
    }
    return text;
}

namespace {

// Calls `line` with each line of `text` (cut at every "\n"; the last one may be empty), in order.
template <class F>
void eachLine(std::string_view text, F line) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

void TovReplay::load(std::string_view text) {
    // Checked before init, so a text that is too long leaves the current replay as it was.
    if (text.size() > MAX_TEXT_BYTES)
        throw runtime::Error("A replay text of " + std::to_string(text.size()) + " bytes is longer than the " +
                             std::to_string(MAX_TEXT_BYTES) + " bytes a replay reads; it was not loaded.");
    // The records are counted first, so that their list is made once at its size.
    size_t records = 0;
    bool first = true;
    eachLine(text, [&](std::string_view line) {
        // A record line without input, such as "0km", has 3 characters and is skipped, as is the
        // empty piece after the final newline. The second pass must use the same test, or the
        // reserved size would not match.
        if (!first && line.size() > 3) ++records;
        first = false;
    });
    init();
    _frames->reserve(records);
    first = true;
    eachLine(text, [&](std::string_view line) {
        if (first) {
            seed = runtime::parseLeadingInt(line).value_or(0);
            first = false;
        } else if (line.size() > 3) {
            _frames->pushLine(line);
            counted();
        }
    });
    _frames->shrinkToFit();
    rewind();
}

}  // namespace tovrina::system::replay

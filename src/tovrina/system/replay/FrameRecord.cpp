#include "tovrina/system/replay/FrameRecord.h"

#include <cmath>

#include "runtime/NumberFormat.h"
#include "runtime/Numbers.h"
#include "runtime/TextReading.h"

namespace tovrina::system::replay {

namespace {

// The standard integer reading; text without digits reads as 0 and digits beyond 32 bits wrap.
int32_t readInt(std::string_view text) { return runtime::parseLeadingInt(text).value_or(0); }

// Calls `piece` with each piece of `text` cut at every `separator`, in order, while it answers true.
template <class F>
void eachPiece(std::string_view text, char separator, F piece) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (!piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) return;
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

// The piece of `text` at `index` when cut at every `separator`; empty when there are fewer pieces.
std::string_view pieceAt(std::string_view text, char separator, int index) {
    std::string_view found;
    int i = 0;
    eachPiece(text, separator, [&](std::string_view p) {
        if (i++ == index) {
            found = p;
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace

FrameRecord* FrameRecord::create(double value, KeyList keyList, MousePtr mouseRecord) {
    frame = runtime::floorInt(value);
    keys = std::move(keyList);
    mouse = std::move(mouseRecord);
    return this;
}

void FrameRecord::destroy() {
    keys = nullptr;
    mouse = nullptr;
}

std::string FrameRecord::save() const {
    std::string line;
    write(line, frame, keys ? std::span<const CodeValuePair>(*keys) : std::span<const CodeValuePair>(), mouse.get());
    return line;
}

void FrameRecord::write(std::string& out, int32_t frameNumber, std::span<const CodeValuePair> keyPairs,
                        const MouseRecord* mouseRecord) {
    out += runtime::toString(frameNumber);
    out += 'k';
    bool first = true;
    for (const auto& pair : keyPairs) {
        if (!first) out += ',';
        first = false;
        out += runtime::toString(pair.code);
        out += ':';
        out += runtime::toString(pair.value);
    }
    out += 'm';
    if (mouseRecord) {
        out += runtime::toString(mouseRecord->x);
        out += ',';
        out += runtime::toString(mouseRecord->y);
        out += ',';
        out += runtime::toString(mouseRecord->button);
        out += ',';
        out += runtime::toString(mouseRecord->wheel);
    }
}

FrameRecord* FrameRecord::load(std::string_view line) {
    std::vector<CodeValuePair> pairs;
    std::optional<MouseRecord> mouseRecord;
    frame = read(line, pairs, mouseRecord);
    if (!pairs.empty()) {
        if (!keys) keys = std::make_shared<std::vector<CodeValuePair>>();
        keys->insert(keys->end(), pairs.begin(), pairs.end());
    }
    if (mouseRecord) mouse = std::make_shared<MouseRecord>(*mouseRecord);
    return this;
}

// The line is cut at every "k": the first piece is the frame number, the second holds the keys and
// the mouse, cut at every "m". A key pair needs exactly one ":"; other key parts are skipped. The
// mouse needs at least four numbers; fewer give no mouse record, more are ignored. Text after a
// second "k" or a second "m" is ignored.
int32_t FrameRecord::read(std::string_view line, std::vector<CodeValuePair>& keyPairs,
                          std::optional<MouseRecord>& mouseRecord) {
    const int32_t frameNumber = readInt(pieceAt(line, 'k', 0));
    std::string_view rest = pieceAt(line, 'k', 1);
    std::string_view keyText = pieceAt(rest, 'm', 0);
    std::string_view mouseText = pieceAt(rest, 'm', 1);

    if (!keyText.empty()) {
        eachPiece(keyText, ',', [&](std::string_view part) {
            size_t colon = part.find(':');
            if (colon != std::string_view::npos && part.find(':', colon + 1) == std::string_view::npos)
                keyPairs.emplace_back(readInt(part.substr(0, colon)), readInt(part.substr(colon + 1)));
            return true;
        });
    }

    if (!mouseText.empty()) {
        int32_t values[4] = {0, 0, 0, 0};
        int count = 0;
        eachPiece(mouseText, ',', [&](std::string_view part) {
            values[count++] = readInt(part);
            return count < 4;
        });
        if (count == 4) mouseRecord.emplace(values[0], values[1], values[2], values[3]);
    }
    return frameNumber;
}

}  // namespace tovrina::system::replay

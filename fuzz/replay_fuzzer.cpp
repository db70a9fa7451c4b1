// The replay reader over arbitrary replay texts: whatever a text holds loads without a fault, the text
// the replay then writes reads back to the same text, and playing it back feeds the keyboard and the
// mouse frame by frame until it finishes or has waited long enough.
//
// An input whose first byte is 0xFF is taken to the text size limit instead: the rest of it, a line
// end and one line of filler make a text of exactly TovReplay::MAX_TEXT_BYTES when the input's length
// is even, one byte more when it is odd. The first must load, the second must be refused whole.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tovrina/TovG.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"
#include "tovrina/system/replay/TovReplay.h"

using tovrina::TovG;
using tovrina::system::replay::TovReplay;

namespace {

// The engine's statics with a keyboard and a mouse that playback can drive.
void initOnce() {
    static const bool done = [] {
        runtime::setTraceSink([](const std::string&) {});
        TovG::initStatics();
        TovG::keys = TovG::inputs->add(std::make_shared<tovrina::input::keyboard::TovKeyboard>());
        TovG::mouse = TovG::inputs->add(std::make_shared<tovrina::input::mouse::TovMouse>(nullptr));
        // The mouse leaves the engine's signals at the end: before the statics go, in any order.
        std::atexit([] { TovG::destroyStatics(); });
        return true;
    }();
    (void)done;
}

void atTheLimit(std::string_view rest, bool past) {
    // One buffer for every such input, made once: the rest and a line end at its head, and after them
    // a filler line of "k" that reads as a record of frame 0 at once (nothing before its first "k",
    // nothing between its first two).
    static std::string buffer(TovReplay::MAX_TEXT_BYTES + 1, 'k');
    rest = rest.substr(0, TovReplay::MAX_TEXT_BYTES / 2);
    buffer.replace(0, rest.size(), rest);
    buffer[rest.size()] = '\n';
    const std::string_view text(buffer.data(), TovReplay::MAX_TEXT_BYTES + (past ? 1 : 0));
    TovReplay replay;
    replay.load("-3\n1k39:1m\n");
    bool refused = false;
    try {
        replay.load(text);
    } catch (const runtime::Error&) {
        refused = true;
    }
    buffer.replace(0, rest.size() + 1, rest.size() + 1, 'k');
    if (refused != past) std::abort();
    // A refused text leaves the replay as it was.
    if (refused && (replay.seed != -3 || replay.frameCount != 1 || replay.save() != "-3\n1k39:1m\n")) std::abort();
    if (!refused && replay.frameCount < 1) std::abort();  // the filler line at least
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initOnce();
    if (size > 0 && data[0] == 0xFF) {
        atTheLimit(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), size % 2 == 1);
        return 0;
    }
    TovReplay replay;
    replay.load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (auto text = replay.save()) {
        // What a replay writes reads back unchanged, but for the records of no input at frames 0 to 9
        // ("0km": three characters), which reading skips; recording never makes such a record.
        std::string kept;
        size_t start = 0;
        for (size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1)
            if (start == 0 || end - start > 3) kept += text->substr(start, end - start + 1);
        TovReplay again;
        again.load(*text);
        auto back = again.save();  // nothing when no record was kept: the seed line alone
        if (back ? *back != kept : kept.find('\n') + 1 != kept.size()) std::abort();
    }
    // Frame numbers may go back or lie far ahead: a bounded number of steps.
    for (int step = 0; step < 512 && !replay.finished; ++step) replay.playNextFrame();
    return 0;
}

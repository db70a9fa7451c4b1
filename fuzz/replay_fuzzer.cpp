// The replay reader over arbitrary replay texts: whatever a text holds loads without a fault, the text
// the replay then writes reads back to the same text, and playing it back feeds the keyboard and the
// mouse frame by frame until it finishes or has waited long enough.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initOnce();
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

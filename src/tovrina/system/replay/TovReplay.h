#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tovrina/system/replay/CodeValuePair.h"
#include "tovrina/system/replay/FrameList.h"

namespace tovrina::system::replay {

// A recording of the keyboard and the mouse, frame by frame, and its text form: the seed on the
// first line, then one line per recorded frame (FrameRecord), every line ended by "\n".
//
// Recording: `create(seed)`, then one `recordFrame` per step; a frame in which neither the keyboard
// nor the mouse had anything to record adds no line. Playback: `load(text)` (or `rewind`), then one
// `playNextFrame` per step until `finished`. Each call counts one frame in `frame`.
class TovReplay {
public:
    // The longest replay text `load` reads (64 MiB: some fifteen hours of a recording of a key held
    // down in every frame). A longer text is refused whole.
    static constexpr size_t MAX_TEXT_BYTES = 64u * 1024 * 1024;

    int32_t seed = 0;  // kept and written with the recording; the replay itself does nothing with it
    int32_t frame = 0;
    int32_t frameCount = 0;
    bool finished = false;
    std::optional<FrameList> _frames;  // none before create or load and after destroy
    int32_t _capacity = 0;             // bookkeeping: 100 after init, doubled each time frameCount reaches it
    int32_t _marker = 0;               // index of the next record to play

    // A new, empty recording: destroy, init, the seed, rewind.
    void create(int32_t seed);
    // An empty record list; frame, marker, finished and seed stay.
    void init();
    // Releases the records (the other fields keep their values).
    void destroy();
    // The current input of TovG::keys and TovG::mouse as the next frame.
    void recordFrame();
    // Resets every input manager, then feeds them the record of this frame, if there is one.
    void playNextFrame();
    // Back to the first record: marker and frame 0, not finished.
    void rewind();
    // The replay text, or nothing when there are no records.
    std::optional<std::string> save() const;
    // Replaces the records with those of the text and rewinds. The text comes from outside: lines of
    // three characters or fewer are skipped, the rest read as FrameRecord::load reads them. A text
    // longer than MAX_TEXT_BYTES is refused with a runtime::Error and the replay stays as it was.
    void load(std::string_view text);

private:
    // Counts a record just appended to _frames and keeps the capacity.
    void counted();

    std::vector<CodeValuePair> playedKeys_;  // the keys of the frame being played, reused every frame
};

}  // namespace tovrina::system::replay

#pragma once

#include <cstdint>
#include <vector>

namespace platform::display {

// Records drawing commands for one display object; the compositor replays them every frame.
class Graphics {
public:
    Graphics() = default;

    // Drops every recorded command; storage is kept so that redrawing each frame does not allocate.
    void clear();

    bool empty() const { return commandCount_ == 0; }

private:
    std::size_t commandCount_ = 0;
};

} // namespace platform::display

// The sub-state's background on the blit path: no sprite, each camera's bitmap filled instead.
#include "tovrina/TovCamera.h"
#include "tovrina/TovSubState.h"

namespace tovrina {

void TovSubState::drawBlitBackground() {
    auto list = get_cameras();
    for (size_t i = 0; list && i < list->size(); ++i) (*list)[i]->fill(_bgColor);
}

}  // namespace tovrina

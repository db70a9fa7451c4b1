#include "platform/display/Graphics.h"

namespace platform::display {

void Graphics::clear() { commandCount_ = 0; }

} // namespace platform::display

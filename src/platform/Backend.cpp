#include "platform/Backend.h"

#include <algorithm>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
#include "platform/os/Process.h"
#include "platform/render/Compositor.h"

namespace platform {

void compositeStage(display::Stage& stage, Picture& picture) {
    int w = stage.get_stageWidth(), h = stage.get_stageHeight();
    picture.width = w;
    picture.height = h;
    picture.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u | stage.get_color());
    if (w <= 0 || h <= 0) return;
    render::Surface target;
    target.pixels = picture.pixels.data();
    target.width = w;
    target.height = h;
    target.stride = w;
    target.transparent = false;
    render::Compositor::renderStage(stage, target);
}

void serviceBeforeFrame() {
    Lib::guard([] { assets::Assets::poll(); });
    media::Audio::beforeFrame();
}

bool openUrlExternally(const std::string& url) {
    if (url.empty() || url[0] == '-') return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return false;
    return os::Process::spawnDetached({"xdg-open", url});
}

}  // namespace platform

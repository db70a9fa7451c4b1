#include "platform/Backend.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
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
    // Fork twice so that the opener is never left as a zombie of ours.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            execvp("xdg-open", argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform

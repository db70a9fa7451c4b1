/*
 * Runs the stage in an SDL window. open() creates the window and renderer and hooks the stage's
 * size and display state requests; run() then loops, draining SDL events into the stage, raising
 * "enterFrame" and drawing the composited picture. Key, mouse and joystick events go through their
 * translators first. Size information flows both ways: the stage asks for a size, and whatever the
 * window really got is reported back to it.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "platform/Lib.h"
#include "platform/backend/sdl/DisplayCheck.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/MouseTranslation.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/display/Stage.h"
#include "platform/media/Audio.h"
#include "platform/events/FocusEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Error.h"

namespace platform::backend::sdl {

namespace {
// A steady clock, so that changing the system time neither stalls nor rushes the frames. Its zero
// is arbitrary; differences are what count.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SdlBackend::SdlBackend() = default;

// Released in reverse order of dependence: the texture belongs to the renderer and the renderer to
// the window, and the devices are closed before their subsystems quit.
SdlBackend::~SdlBackend() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    for (auto& [id, j] : joysticksOpen_) SDL_JoystickClose(j);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
}

SdlBackend* SdlBackend::install() {
    auto b = std::make_unique<SdlBackend>();
    // Taken before the move, which leaves b empty; ownership goes to Lib and the returned pointer
    // does not own.
    SdlBackend* raw = b.get();
    Lib::setBackend(std::move(b));
    return raw;
}

void SdlBackend::open(const WindowConfig& config, display::Stage& stage) {
    // Checked before SDL starts, so that it neither picks an off-screen driver nor tries every other.
    if (auto why = DisplayCheck::missingDisplay(); !why.empty()) throw runtime::Error(why);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw runtime::Error(std::string("SDL video: ") + SDL_GetError());
    // Set at once, so the destructor still shuts SDL down when a later step of open() throws.
    sdlStarted_ = true;
    // Without game controllers the game still runs.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    // The sound card, or a silent stand-in when none opens.
    if (!media::Audio::hasDevice()) media::Audio::setDevice(std::make_unique<SdlAudio>());
    Uint32 flags = 0;
    if (config.flags & Lib::RESIZABLE) flags |= SDL_WINDOW_RESIZABLE;
    if (config.flags & Lib::BORDERLESS) flags |= SDL_WINDOW_BORDERLESS;
    if (config.flags & Lib::FULLSCREEN) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) throw runtime::Error(std::string("SDL window: ") + SDL_GetError());
    Uint32 rflags = (config.flags & Lib::VSYNC) ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Three tries, giving up a little more each time: accelerated, then whichever renderer SDL
    // picks with the same vsync wish, then software without vsync.
    renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw runtime::Error(std::string("SDL renderer: ") + SDL_GetError());
    stage_ = &stage;
    // Both handlers capture this, so the backend has to live as long as the stage may call them.
    stage.setDisplayStateHandler([this](display::StageDisplayState s) { setDisplayState(s); });
    stage.setResizeHandler([this](int w, int h) {
        if (w <= 0 || h <= 0) return;
        // No larger than the screen the window is on (a window surface of the largest stage would
        // take gigabytes), nor the stage's largest side where SDL knows no screen.
        SDL_Rect screen{0, 0, display::Stage::kMaxSide, display::Stage::kMaxSide};
        // A negative index means that SDL cannot tell the window's screen; the stage's own limit
        // then applies.
        int index = SDL_GetWindowDisplayIndex(window_);
        if (index < 0 || SDL_GetDisplayUsableBounds(index, &screen) != 0 || screen.w <= 0 || screen.h <= 0)
            screen = SDL_Rect{0, 0, display::Stage::kMaxSide, display::Stage::kMaxSide};
        // On a screen with 1920 by 1040 usable pixels, a request for 3000 by 800 becomes 1920 by
        // 800.
        SDL_SetWindowSize(window_, std::min({w, screen.w, display::Stage::kMaxSide}),
                          std::min({h, screen.h, display::Stage::kMaxSide}));
        readWindowSize();
    });
    // The window may not have the configured size, in full screen for instance, so the stage is
    // told the real one.
    readWindowSize();
    // The window is black until the first frame.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
}

// Each pass either sleeps a little or runs one frame with the events gathered before it. It
// returns true once the window is closed or quit_ is set.
bool SdlBackend::run() {
    FramePacer pacer(nowMs());
    while (!quit_) {
        SDL_Event e;
        double wait = pacer.wait(nowMs());
        if (wait > 0) {
            // Events wait for their frame, but closing the window is seen at once even at low frame rates.
            SDL_PumpEvents();
            if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) break;
            // Sleeps at most 10 ms at a time, so a close request is noticed soon even when the
            // next frame is far off. A wait below 1 ms becomes 0 and the loop simply looks again.
            SDL_Delay(static_cast<Uint32>(std::min(wait, 10.0)));
            continue;
        }
        while (!quit_ && SDL_PollEvent(&e)) handle(e);
        // A quit found among the events ends the loop without running another frame.
        if (quit_) break;
        frame();
        // The rate is read anew after the frame, so a change made by a listener counts from the
        // next one: 60 gives a period of about 16.7 ms, 30 about 33.3 ms.
        pacer.frameDone(nowMs(), 1000.0 / stage_->get_frameRate());
    }
    return true;
}

// The picture is drawn after "enterFrame", so it shows what the listeners changed in this same
// frame.
void SdlBackend::frame() {
    serviceBeforeFrame();
    Lib::guard([this] {
        events::Event e(events::Event::ENTER_FRAME);
        stage_->dispatchEvent(e);
    });
    present();
}

void SdlBackend::present() {
    compositeStage(*stage_, picture_);
    if (picture_.width <= 0 || picture_.height <= 0) return;
    // The texture is kept between frames and made again when the picture's size differs from the
    // one it was built for.
    if (!texture_ || textureW_ != picture_.width || textureH_ != picture_.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture_.width,
                                     picture_.height);
        textureW_ = picture_.width;
        textureH_ = picture_.height;
        // texture_ is null here, so the next frame tries to create it again.
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);  // an enlarged picture keeps its pixels square
    }
    // The pitch is in bytes: four per ARGB pixel, so a picture 480 wide has rows of 1920 bytes.
    SDL_UpdateTexture(texture_, nullptr, picture_.pixels.data(), picture_.width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Only the part inside the window is drawn: a stage reported larger than the window costs no
    // scaling into pixels nobody sees.
    const int k = picture_.scale;
    int outW = picture_.width * k, outH = picture_.height * k;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Rounded up so a partly visible pixel is still drawn: with k = 2 and an output 961 wide, (961
    // + 1) / 2 = 481 columns are taken.
    SDL_Rect src{0, 0, std::min(picture_.width, (outW + k - 1) / k), std::min(picture_.height, (outH + k - 1) / k)};
    // An exact multiple of the source, so a picture pixel covers k by k output pixels; what sticks
    // out past the edge is clipped.
    SDL_Rect dst{0, 0, src.w * k, src.h * k};
    SDL_RenderCopy(renderer_, texture_, &src, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlBackend::handle(const SDL_Event& e) {
    // The returns below leave this lambda, ending the work on the current event and not the loop
    // in run().
    Lib::guard([&] {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; return;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                auto key = keys_.translate(e.key);
                // Empty for repeats and for keys that are not delivered.
                if (!key) return;
                events::KeyboardEvent k(key->down ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP,
                                        true, true, key->codes.charCode, key->codes.keyCode);
                k.shiftKey = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                stage_->dispatchEvent(k);
                return;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: {
                        events::FocusEvent f(events::FocusEvent::FOCUS_IN);
                        stage_->dispatchEvent(f);
                        return;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST: {
                        events::FocusEvent f(events::FocusEvent::FOCUS_OUT);
                        stage_->dispatchEvent(f);
                        return;
                    }
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so
                        // this test covers both kinds of full screen.
                        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
                        // The window can enter or leave full screen without the stage asking. The
                        // state is reported before the size, so code that reacts to the new size
                        // already sees the right state.
                        if (!full && stage_->get_displayState() != display::StageDisplayState::NORMAL)
                            stage_->reportDisplayState(display::StageDisplayState::NORMAL);
                        else if (full && stage_->get_displayState() == display::StageDisplayState::NORMAL)
                            stage_->reportDisplayState(display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
                        stage_->setStageSize(e.window.data1, e.window.data2);
                        return;
                    }
                    default: break;
                }
                // Other window events go on to translateMouse below, which picks out the pointer
                // leaving the window.
                break;
            // In SDL's added event, which is a device index; in the removed event it is an
            // instance id. Hence the different parameters of openDevice and closeDevice.
            case SDL_JOYDEVICEADDED: openDevice(e.jdevice.which); return;
            case SDL_JOYDEVICEREMOVED: closeDevice(e.jdevice.which); return;
            default: break;
        }
        // The button events are the ones left for the last branch, which passes the type through
        // as it is.
        if (auto m = translateMouse(e)) {
            if (m->type == events::Event::MOUSE_LEAVE) stage_->pointerLeave();
            else if (m->type == events::MouseEvent::MOUSE_WHEEL) stage_->pointerWheel(m->delta);
            else if (m->type == events::MouseEvent::MOUSE_MOVE) stage_->pointerMove(m->x, m->y);
            else stage_->pointerButton(m->type, m->x, m->y);
            return;
        }
        if (auto j = joysticks_.translate(e)) stage_->dispatchEvent(*j);
    });
}

// Opens the device, files its handle under the instance id and announces it to the stage. The
// index may shift as devices come and go, while the instance id stays with the open device.
void SdlBackend::openDevice(int index) {
    if (joysticks_.full()) return;
    int32_t id = -1;
    bool controller = SDL_IsGameController(index);
    int axes = 0;  // a game controller's are its own six
    if (controller) {
        SDL_GameController* c = SDL_GameControllerOpen(index);
        if (!c) return;
        id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (controllers_.count(id)) {  // already open (reported twice)
            // SDL counts how often a device is opened, so this gives back the extra count and the
            // first handle stays valid.
            SDL_GameControllerClose(c);
            return;
        }
        controllers_[id] = c;
    } else {
        SDL_Joystick* j = SDL_JoystickOpen(index);
        if (!j) return;
        id = SDL_JoystickInstanceID(j);
        if (joysticksOpen_.count(id)) {
            SDL_JoystickClose(j);
            return;
        }
        joysticksOpen_[id] = j;
        axes = SDL_JoystickNumAxes(j);
    }
    auto ev = joysticks_.added(id, controller, axes);
    stage_->dispatchEvent(ev);
}

// A device sits in one of the two handle maps. Its events come from the translator's own record,
// so the stage still gets the button releases and the removal after the handle is closed.
void SdlBackend::closeDevice(int32_t instanceId) {
    if (auto c = controllers_.find(instanceId); c != controllers_.end()) {
        SDL_GameControllerClose(c->second);
        controllers_.erase(c);
    }
    if (auto j = joysticksOpen_.find(instanceId); j != joysticksOpen_.end()) {
        SDL_JoystickClose(j->second);
        joysticksOpen_.erase(j);
    }
    for (auto& ev : joysticks_.removed(instanceId)) stage_->dispatchEvent(ev);
}

void SdlBackend::setDisplayState(display::StageDisplayState state) {
    // Without a window, as before open(), there is nothing to switch.
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, state == display::StageDisplayState::NORMAL ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The size change arrives as a window event; read it now too, so the stage is right at once.
    readWindowSize();
}

void SdlBackend::readWindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // stage_ is null until open() has a renderer; before that the size is read but goes nowhere.
    if (stage_) stage_->setStageSize(w, h);
}

void SdlBackend::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlBackend::showMessageBox(const std::string& caption, const std::string& text) {
    // Without a display no box can show: the text goes to standard error only.
    if (!DisplayCheck::hasDisplay() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0)
        std::cerr << caption << ": " << text << std::endl;
}

void SdlBackend::openUrl(const std::string& url) { openUrlExternally(url); }

}  // namespace platform::backend::sdl

#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/backend/sdl/JoystickTranslator.h"
#include "platform/backend/sdl/KeyTranslator.h"

namespace platform::backend::sdl {

// The real window: SDL2 video, keyboard, mouse, joysticks and focus; the stage picture is uploaded
// to a streaming texture and presented 1:1 (with vsync when asked).
//
// Each loop iteration waits until the next frame is due, then drains every pending SDL event into
// stage events, raises "enterFrame", composites and presents. Frames come at the stage's current
// frameRate; a frame that is late by more than one period is dropped, never made up for.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    // Creates the backend and hands it to Lib; returns it (owned by Lib).
    static SdlBackend* install();

    void open(const WindowConfig& config, display::Stage& stage) override;
    bool run() override;
    void quit() override { quit_ = true; }
    void setDisplayState(display::StageDisplayState state) override;
    void setCursorVisible(bool visible) override;
    void showMessageBox(const std::string& caption, const std::string& text) override;
    void openUrl(const std::string& url) override;

    // Handles one SDL event (turned into stage events); public for the smoke test.
    void handle(const SDL_Event& e);
    // Raises one frame: "enterFrame", then composite and present.
    void frame();
    SDL_Window* window() const { return window_; }

private:
    void present();
    void readWindowSize();
    void openDevice(int index);
    void closeDevice(int32_t instanceId);

    display::Stage* stage_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    bool sdlStarted_ = false;
    bool quit_ = false;
    Picture picture_;
    KeyTranslator keys_;
    JoystickTranslator joysticks_;
    std::map<int32_t, SDL_GameController*> controllers_;
    std::map<int32_t, SDL_Joystick*> joysticksOpen_;
};

}  // namespace platform::backend::sdl

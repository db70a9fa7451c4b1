#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "tovrina/system/TovRenderMethod.h"

namespace platform::display {
class Stage;
}
namespace tovrina::math {
class TovRect;
class TovRandom;
}  // namespace tovrina::math
namespace tovrina::util {
class TovSave;
}
namespace tovrina::input::keyboard {
class TovKeyboard;
}
namespace tovrina::input {
class TovSwipe;
}
namespace tovrina::input::mouse {
class TovMouse;
}
namespace tovrina::input::gamepad {
class TovGamepadManager;
}
namespace tovrina::effects::postprocess {
class PostProcess;
}
namespace tovrina::system {
class TovVersion;
}
namespace tovrina::system::scaleModes {
class BaseScaleMode;
}
namespace tovrina::system::frontEnds {
class BitmapFrontEnd;
class BitmapLogFrontEnd;
class CameraFrontEnd;
class ConsoleFrontEnd;
class DebuggerFrontEnd;
class InputFrontEnd;
class LogFrontEnd;
class PluginFrontEnd;
class SignalFrontEnd;
class SoundFrontEnd;
class VCRFrontEnd;
class WatchFrontEnd;
}  // namespace tovrina::system::frontEnds

namespace tovrina {

class TovBasic;
class TovCamera;
class TovObject;
class TovSprite;
class TovGame;
class TovState;

// The engine's global access point: settings the game loop reads, the logical screen size, the render
// path, and one instance of every front end and input manager. Never instantiated.
// initStatics() gives the statics their start values (the program's class initialisation); the game
// object's constructor completes them through init(); every game reset calls reset().
class TovG {
public:
    TovG() = delete;

    static bool autoPause;
    static bool fixedTimestep;
    static double timeScale;
    static int worldDivisions;
    static std::shared_ptr<TovCamera> camera;
    static std::shared_ptr<system::TovVersion> VERSION;  // 4.1.1
    static TovGame* game;                                // owned by the display list (the document object's child)
    static int updateFramerate;
    static int drawFramerate;
    static system::TovRenderMethod renderMethod;
    static bool renderBlit;
    static bool renderTile;
    static double elapsed;
    static double maxElapsed;
    static int width;
    static int height;
    static std::shared_ptr<system::scaleModes::BaseScaleMode> scaleMode;
    static std::shared_ptr<math::TovRect> worldBounds;
    static std::shared_ptr<util::TovSave> save;
    static std::shared_ptr<math::TovRandom> random;
    static std::shared_ptr<input::mouse::TovMouse> mouse;  // write through set_mouse
    // The swipes the mouse buttons finished in the current step; the game object empties it after
    // every step.
    static std::vector<std::shared_ptr<input::TovSwipe>> swipes;
    static std::shared_ptr<input::keyboard::TovKeyboard> keys;
    static std::shared_ptr<input::gamepad::TovGamepadManager> gamepads;
    static std::shared_ptr<system::frontEnds::InputFrontEnd> inputs;
    static std::shared_ptr<system::frontEnds::ConsoleFrontEnd> console;
    static std::shared_ptr<system::frontEnds::LogFrontEnd> log;
    static std::shared_ptr<system::frontEnds::BitmapLogFrontEnd> bitmapLog;
    static std::shared_ptr<system::frontEnds::WatchFrontEnd> watch;
    static std::shared_ptr<system::frontEnds::DebuggerFrontEnd> debugger;
    static std::shared_ptr<system::frontEnds::VCRFrontEnd> vcr;
    static std::shared_ptr<system::frontEnds::BitmapFrontEnd> bitmap;
    static std::shared_ptr<system::frontEnds::CameraFrontEnd> cameras;
    static std::shared_ptr<system::frontEnds::PluginFrontEnd> plugins;
    static int initialWidth;
    static int initialHeight;
    static double initialZoom;
    static std::shared_ptr<system::frontEnds::SoundFrontEnd> sound;
    static std::shared_ptr<system::frontEnds::SignalFrontEnd> signals;

    // The class initialisation of the statics, in a fixed order (later ones read earlier ones). Called once by the entry point
    // (and by tests between runs).
    static void initStatics();
    // Drops every static (end of a run, tests): front ends, managers and the game pointer.
    static void destroyStatics();

    static void init(TovGame* game, int width, int height, double zoom);
    static void reset();
    static void initRenderMethod();
    static int set_updateFramerate(int value);
    static int set_drawFramerate(int value);

    static void switchState(std::shared_ptr<TovState> nextState);
    static void resetState();
    static void resetGame();
    static void resizeGame(int width, int height);
    static void resizeWindow(int width, int height);
    static bool get_fullscreen();
    static bool set_fullscreen(bool value);
    static std::shared_ptr<system::scaleModes::BaseScaleMode> set_scaleMode(
        std::shared_ptr<system::scaleModes::BaseScaleMode> value);
    // The first mouse is added to the input list; a later one takes the old one's place there, and
    // the old one is destroyed. When it cannot take that place, the old mouse stays and is returned.
    static std::shared_ptr<input::mouse::TovMouse> set_mouse(std::shared_ptr<input::mouse::TovMouse> value);
    static platform::display::Stage* get_stage();
    static std::shared_ptr<TovState> get_state();
    static void openURL(const std::string& url, const std::string& target = "_blank");

    // Overlap queries (one at a time; a callback must not start another). A null first source means
    // the current state; the same object twice tests it against itself. True when a pair was processed.
    static bool overlap(TovBasic* objectOrGroup1 = nullptr, TovBasic* objectOrGroup2 = nullptr,
                        std::function<void(TovObject*, TovObject*)> notifyCallback = nullptr,
                        std::function<bool(TovObject*, TovObject*)> processCallback = nullptr);
    // overlap with separation as the process callback.
    static bool collide(TovBasic* objectOrGroup1 = nullptr, TovBasic* objectOrGroup2 = nullptr,
                        std::function<void(TovObject*, TovObject*)> notifyCallback = nullptr);
    // Whether two sprites share a pixel where both are at least that opaque (util::TovCollision).
    static bool pixelPerfectOverlap(TovSprite& sprite1, TovSprite& sprite2, int alphaTolerance = 255,
                                    TovCamera* camera = nullptr);

    static std::shared_ptr<effects::postprocess::PostProcess> addPostProcess(
        std::shared_ptr<effects::postprocess::PostProcess> postProcess);
    static void removePostProcess(const std::shared_ptr<effects::postprocess::PostProcess>& postProcess);
    static void chainPostProcesses();
};

}  // namespace tovrina

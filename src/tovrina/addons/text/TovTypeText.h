#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/text/TovText.h"

namespace tovrina::system {
class TovSound;
}

namespace tovrina::addons::text {

// A text that types its stored text out one character per step at most, like a typewriter, can erase
// it again, may show a blinking cursor, plays a typing sound per character and skips to the end on
// chosen keys. Lengths and positions count bytes of the UTF-8 text; what is shown is always cut at a
// whole character, so a character of several bytes appears once it is typed whole.
class TovTypeText : public tovrina::text::TovText {
public:
    using Callback = std::function<void()>;
    using SoundPtr = std::shared_ptr<system::TovSound>;

    // Scratch text shared by every instance, rebuilt on every update.
    static std::string helperString;

    static std::shared_ptr<TovTypeText> create(double X, double Y, int Width, const std::string& Text, int Size = 8,
                                               bool EmbeddedFont = true);
    ~TovTypeText() override;

    double delay = 0.05;       // seconds per typed character
    double eraseDelay = 0.02;  // seconds per erased character
    bool showCursor = false;
    std::string cursorCharacter = "|";
    double cursorBlinkSpeed = 0.5;  // hidden for the first half of a cycle, shown for the second
    std::string prefix;
    bool autoErase = false;
    double waitTime = 1.0;
    bool paused = false;
    std::vector<SoundPtr> sounds;  // one is played per character; none when empty
    bool useDefaultSound = false;
    std::vector<int32_t> skipKeys;
    Callback completeCallback;
    Callback eraseCallback;
    std::string _finalText;
    double _timer = 0;
    double _waitTimer = 0;
    int32_t _length = 0;
    bool _typing = false;
    bool _erasing = false;
    bool _waiting = false;
    double _cursorTimer = 0;
    bool _typingVariation = false;
    double _typeVarPercent = 0.5;
    SoundPtr _sound;

    void start(std::optional<double> Delay = std::nullopt, bool ForceRestart = false, bool AutoErase = false,
               std::optional<std::vector<int32_t>> SkipKeys = std::nullopt, Callback OnComplete = nullptr);
    void erase(std::optional<double> Delay = std::nullopt, bool ForceRestart = false,
               std::optional<std::vector<int32_t>> SkipKeys = std::nullopt, Callback OnErase = nullptr);
    void resetText(const std::string& Text);
    void skip();
    void setTypingVariation(double Amount = 0.5, bool On = true);
    void loadDefaultSound();
    void onComplete();
    void onErased();
    void insertBreakLines();

    void update(double elapsed) override;

protected:
    TovTypeText() = default;
    void initTypeText(const std::string& Text);
};

}  // namespace tovrina::addons::text

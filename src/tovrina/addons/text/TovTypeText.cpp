/*
 * Reveals and removes a stored string step by step inside update, the one place where time moves
 * on. start and erase set flags and options; update then moves _length, cuts _finalText to that
 * many bytes, adds prefix and cursor, and hands the result to the field when it differs. Reaching
 * either end calls onComplete or onErased, and with autoErase the first leads on to the second,
 * after a timed wait if waitTime is above 0. helperString is shared by all instances, so nothing
 * may be kept in it between updates.
 */
#include "tovrina/addons/text/TovTypeText.h"

#include <algorithm>

#include "platform/text/Utf8.h"
#include "tovrina/TovG.h"
#include "tovrina/addons/text/TypeSound.h"
#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

namespace tovrina::addons::text {

std::string TovTypeText::helperString;

namespace {

// The longest start of `s` of at most `n` bytes that ends on a whole character.
std::string wholeCharacters(const std::string& s, size_t n) {
    // For a two-byte character such as C3 A9 and n = 1, the byte at 1 is a continuation byte, so n
    // drops to 0 and nothing is shown until both bytes are counted.
    n = std::min(n, s.size());
    while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

int32_t byteLength(const std::string& s) { return static_cast<int32_t>(s.size()); }

}  // namespace

std::shared_ptr<TovTypeText> TovTypeText::create(double X, double Y, int Width, const std::string& Text, int Size,
                                                 bool EmbeddedFont) {
    std::shared_ptr<TovTypeText> t(new TovTypeText());
    t->init(X, Y, std::nullopt);
    t->initText(Width, std::string(), Size, EmbeddedFont);
    t->initTypeText(Text);
    return t;
}

TovTypeText::~TovTypeText() = default;

void TovTypeText::initTypeText(const std::string& Text) { _finalText = Text; }

void TovTypeText::start(std::optional<double> Delay, bool ForceRestart, bool AutoErase,
                        std::optional<std::vector<int32_t>> SkipKeys, Callback OnComplete) {
    // An absent Delay, SkipKeys or OnComplete keeps the value already set, while autoErase is
    // overwritten on every call. Without ForceRestart, typing goes on from the present _length.
    if (Delay) delay = *Delay;
    _typing = true;
    _erasing = false;
    paused = false;
    _waiting = false;
    if (ForceRestart) {
        set_text("");
        _length = 0;
    }
    autoErase = AutoErase;
    if (SkipKeys) skipKeys = std::move(*SkipKeys);
    if (OnComplete) completeCallback = std::move(OnComplete);
    insertBreakLines();
    if (useDefaultSound) loadDefaultSound();
}

void TovTypeText::erase(std::optional<double> Delay, bool ForceRestart, std::optional<std::vector<int32_t>> SkipKeys,
                        Callback OnErase) {
    _erasing = true;
    _typing = false;
    paused = false;
    _waiting = false;
    if (Delay) eraseDelay = *Delay;
    if (ForceRestart) {
        _length = byteLength(_finalText);
        set_text(_finalText);
    }
    if (SkipKeys) skipKeys = std::move(*SkipKeys);
    if (OnErase) eraseCallback = std::move(OnErase);
    if (useDefaultSound) loadDefaultSound();
}

void TovTypeText::resetText(const std::string& Text) {
    set_text("");
    _finalText = Text;
    _typing = false;
    _erasing = false;
    paused = false;
    _waiting = false;
    _length = 0;
}

void TovTypeText::skip() {
    // Only the position moves here; update redraws the text and runs the callbacks. Called from
    // the key check at the top of update, a skip while typing completes within that same update.
    if (_erasing || _waiting) {
        _length = 0;
        _waiting = false;
    } else if (_typing) {
        _length = byteLength(_finalText);
    }
}

void TovTypeText::setTypingVariation(double Amount, bool On) {
    _typingVariation = On;
    _typeVarPercent = std::clamp(Amount, 0.0, 1.0);
}

void TovTypeText::loadDefaultSound() {
    _sound = TovG::sound->load(std::shared_ptr<platform::media::Sound>(std::make_shared<TypeSound>()));
}

void TovTypeText::onComplete() {
    _timer = 0;
    _typing = false;
    if (completeCallback) completeCallback();
    if (autoErase) {
        if (waitTime <= 0) {
            _erasing = true;
        } else {
            _waitTimer = waitTime;
            _waiting = true;
        }
    }
}

void TovTypeText::onErased() {
    // State is settled before the callback runs, so the callback may call start or erase without
    // having its flags cleared again here.
    _timer = 0;
    _erasing = false;
    if (eraseCallback) eraseCallback();
}

// Turns spaces into breaks where the field would wrap anyway, so a word is not begun on one line
// and moved to the next while being typed. With "aaa bbb ccc" wrapping after bbb, the space at 7
// becomes a break (2 lines before and after), the one at 3 does not (2 against 3). Each swap is
// one byte for one byte, so _length stays valid. The field does the measuring, hence the shown
// text is saved and put back.
void TovTypeText::insertBreakLines() {
    if (!textField) return;
    const std::string saved = text;
    int64_t last = byteLength(_finalText);
    for (;;) {
        // The last space in the first `last` bytes; one at position 0 is never changed.
        const size_t at = last > 0 ? _finalText.rfind(' ', static_cast<size_t>(last - 1)) : std::string::npos;
        last = at == std::string::npos ? -1 : static_cast<int64_t>(at);
        if (last <= 0) break;
        set_text(prefix + _finalText);
        const int before = textField->get_numLines();
        const std::string next =
            _finalText.substr(0, static_cast<size_t>(last)) + "\n" + _finalText.substr(static_cast<size_t>(last) + 1);
        set_text(prefix + next);
        const int after = textField->get_numLines();
        if (before == after) _finalText = next;  // the field wrapped there anyway
    }
    set_text(saved);
}

void TovTypeText::update(double elapsed) {
    if (!skipKeys.empty() && TovG::keys &&
        TovG::keys->checkKeyArrayState(&skipKeys, input::TovInputStatus::JUST_PRESSED))
        skip();

    if (_waiting && !paused) {
        _waitTimer -= elapsed;
        if (_waitTimer <= 0) {
            _waiting = false;
            _erasing = true;
        }
    }

    const int32_t finalLength = byteLength(_finalText);
    if (!_waiting && !paused) {
        if (_typing && _length < finalLength) _timer += elapsed;
        if (_erasing && _length > 0) _timer += elapsed;
    }

    // At most one character per update; time beyond the delay is dropped.
    bool stepped = false;
    if (_typing && _timer >= delay) {
        // Steps count bytes, so a two-byte character needs two steps before it appears.
        _length += 1;
        stepped = true;
    }
    if (_erasing && _timer >= eraseDelay) {
        _length -= 1;
        stepped = true;
    }
    if (stepped) {
        if (_typingVariation) {
            // With delay 0.05 and _typeVarPercent 0.5, v is 0.025: the timer restarts between
            // -0.0125 and 0.0125, and the next step comes after 0.0375 to 0.0625 seconds.
            const double v = _typeVarPercent * (_typing ? delay : eraseDelay);
            _timer = TovG::random->float_(-v / 2, v / 2);
        } else {
            _timer = 0;
        }
        if (!sounds.empty() && !useDefaultSound) {
            for (const auto& s : sounds)
                if (s) s->stop();
            if (auto chosen = TovG::random->getObject(sounds)) chosen->play(true);
        } else if (useDefaultSound && _sound) {
            _sound->play(true);
        }
    }

    // Must precede the cast below: a _length of -1 would turn into a huge size_t and show the
    // whole text.
    _length = std::clamp(_length, 0, finalLength);
    helperString = prefix + wholeCharacters(_finalText, static_cast<size_t>(_length));

    if (showCursor) {
        _cursorTimer += elapsed;
        const std::string whole = prefix + _finalText;
        const bool beforeBreak = helperString.size() < whole.size() && whole[helperString.size()] == '\n';
        if (_cursorTimer > cursorBlinkSpeed / 2 && !beforeBreak && !cursorCharacter.empty()) {
            size_t end = 0;
            platform::text::Utf8::next(cursorCharacter, end);
            helperString += cursorCharacter.substr(0, end);
        }
        if (_cursorTimer > cursorBlinkSpeed) _cursorTimer = 0;
    }

    if (helperString != text) set_text(helperString);
    // Completion is checked whether or not the shown text changed, so that a text with nothing left to
    // type (an empty one, or one already shown whole) completes instead of waiting for ever.
    if (_length >= finalLength && _typing && !_waiting && !_erasing) onComplete();
    // Checked after completion, so an empty text with autoErase and a waitTime of 0 completes and
    // is erased in one update.
    if (_length == 0 && _erasing && !_typing && !_waiting) onErased();

    TovText::update(elapsed);
}

}  // namespace tovrina::addons::text

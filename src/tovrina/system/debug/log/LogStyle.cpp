/*
 * Holds the look and side effects chosen for a kind of log message, and creates the predefined
 * kinds. The shared pointers are null until initStatics has run, so it must come before any use of
 * them.
 */
#include "tovrina/system/debug/log/LogStyle.h"

namespace tovrina::system::debug::log {

std::shared_ptr<LogStyle> LogStyle::NORMAL;
std::shared_ptr<LogStyle> LogStyle::WARNING;
std::shared_ptr<LogStyle> LogStyle::ERROR;
std::shared_ptr<LogStyle> LogStyle::NOTICE;
std::shared_ptr<LogStyle> LogStyle::CONSOLE;

// An explicit nullopt for the prefix or colour gives the same result as leaving the argument out:
// no prefix, and white.
LogStyle::LogStyle(std::optional<std::string> prefixText, std::optional<std::string> colorText, int textSize,
                   bool isBold, bool isItalic, bool isUnderlined, std::optional<std::string> sound, bool opensConsole,
                   std::function<void()> callback)
    : prefix(prefixText.value_or("")),
      color(colorText.value_or("FFFFFF")),
      size(textSize),
      bold(isBold),
      italic(isItalic),
      underlined(isUnderlined),
      errorSound(std::move(sound)),
      openConsole(opensConsole),
      callbackFunction(std::move(callback)) {}

// A repeated call replaces the shared pointers, so code that kept an earlier style still holds the
// old object, which no longer equals the new pointer.
void LogStyle::initStatics() {
    const std::string beep = "tovrina/sounds/beep";
    NORMAL = std::make_shared<LogStyle>();
    WARNING = std::make_shared<LogStyle>("[WARNING] ", "D9F85C", 12, false, false, false, beep, true);
    ERROR = std::make_shared<LogStyle>("[ERROR] ", "FF8888", 12, false, false, false, beep, true);
    NOTICE = std::make_shared<LogStyle>("[NOTICE] ", "5CF878");
    CONSOLE = std::make_shared<LogStyle>("&#62; ", "5A96FA");
}

}  // namespace tovrina::system::debug::log

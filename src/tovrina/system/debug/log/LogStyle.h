#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tovrina::system::debug::log {

// How one kind of log message would look and what it would set off; the log front end takes a style
// with a message and does nothing with either. The five predefined styles are shared objects.
class LogStyle {
public:
    explicit LogStyle(std::optional<std::string> prefix = std::string(),
                      std::optional<std::string> color = std::string("FFFFFF"), int size = 12, bool bold = false,
                      bool italic = false, bool underlined = false,
                      std::optional<std::string> errorSound = std::nullopt, bool openConsole = false,
                      std::function<void()> callbackFunction = nullptr);

    std::string prefix;  // put in front of each message
    std::string color;   // RRGGBB
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    std::optional<std::string> errorSound;  // asset id without the file extension
    bool openConsole = false;               // such a message would open the console
    std::function<void()> callbackFunction;

    static std::shared_ptr<LogStyle> NORMAL;
    static std::shared_ptr<LogStyle> WARNING;
    static std::shared_ptr<LogStyle> ERROR;
    static std::shared_ptr<LogStyle> NOTICE;
    static std::shared_ptr<LogStyle> CONSOLE;

    // Creates the five predefined styles afresh (the program's start-up).
    static void initStatics();
};

}  // namespace tovrina::system::debug::log

#include "tovrina/system/frontEnds/LogFrontEnd.h"

#include <cstdlib>

#include "platform/assets/Assets.h"
#include "platform/text/Utf8.h"
#include "tovrina/TovG.h"
#include "tovrina/system/debug/log/LogStyle.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::system::frontEnds {

using debug::log::LogStyle;

namespace {

// The prefix as text: character references ("&#62;", "&#x3E;") and the named ones of markup
// ("&lt;", "&gt;", "&amp;", "&quot;", "&apos;") become their characters; anything else stays as written.
std::string decodeReferences(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        if (end != std::string::npos) {
            std::string name = text.substr(i + 1, end - i - 1);
            long code = -1;
            if (name.size() > 1 && name[0] == '#') {
                bool hex = name[1] == 'x' || name[1] == 'X';
                std::string digits = name.substr(hex ? 2 : 1);
                char* stop = nullptr;
                if (!digits.empty() && digits.size() <= 6) code = std::strtol(digits.c_str(), &stop, hex ? 16 : 10);
                if (!stop || *stop != '\0' || code <= 0 || code > 0x10FFFF) code = -1;
            } else if (name == "lt") {
                code = '<';
            } else if (name == "gt") {
                code = '>';
            } else if (name == "amp") {
                code = '&';
            } else if (name == "quot") {
                code = '"';
            } else if (name == "apos") {
                code = '\'';
            }
            if (code >= 0) {
                platform::text::Utf8::append(out, static_cast<char32_t>(code));
                i = end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// RRGGBB; anything else is white.
uint32_t colorOf(const std::string& hex) {
    if (hex.size() != 6) return 0xFFFFFF;
    char* stop = nullptr;
    unsigned long v = std::strtoul(hex.c_str(), &stop, 16);
    return stop && *stop == '\0' ? static_cast<uint32_t>(v) : 0xFFFFFF;
}

}  // namespace

LogFrontEnd::LogFrontEnd() : _standardTraceFunction(runtime::traceSink()) {}

LogFrontEnd::~LogFrontEnd() {
    if (redirectTraces) runtime::setTraceSink(_standardTraceFunction);
}

void LogFrontEnd::add(const runtime::Value& data) { advanced(data, LogStyle::NORMAL); }
void LogFrontEnd::warn(const runtime::Value& data) { advanced(data, LogStyle::WARNING); }
void LogFrontEnd::error(const runtime::Value& data) { advanced(data, LogStyle::ERROR); }
void LogFrontEnd::notice(const runtime::Value& data) { advanced(data, LogStyle::NOTICE); }

void LogFrontEnd::advanced(const runtime::Value& data, const std::shared_ptr<LogStyle>& given, bool fireOnce) {
    static const LogStyle plain;
    const LogStyle& style = given ? *given : LogStyle::NORMAL ? *LogStyle::NORMAL : plain;
    const std::string text = util::TovStringUtil::valueToString(data);
    if (fireOnce && !firedOnce_.insert(style.prefix + "\n" + text).second) return;

    entries.push_back({decodeReferences(style.prefix) + text, colorOf(style.color), style.size, style.bold,
                       style.italic, style.underlined});
    while (entries.size() > MAX_LOG_LINES) entries.pop_front();
    version++;

    if (style.errorSound && TovG::sound) {
        // The id names the sound without its extension; the catalogue holds it as an Ogg file.
        const std::string id = *style.errorSound + ".ogg";
        if (platform::assets::Assets::exists(id)) TovG::sound->play(id);
    }
    if (style.openConsole && TovG::debugger) TovG::debugger->set_visible(true);
    if (style.callbackFunction) style.callbackFunction();
}

void LogFrontEnd::clear() {
    entries.clear();
    version++;
}

bool LogFrontEnd::set_redirectTraces(bool value) {
    if (value) runtime::setTraceSink([this](const std::string& line) { processTraceData(line); });
    else runtime::setTraceSink(_standardTraceFunction);
    redirectTraces = value;
    return value;
}

void LogFrontEnd::processTraceData(const std::string& line) {
    // A trace made while logging (a sound that cannot be found, say) would come back here for ever.
    if (tracing_) return;
    tracing_ = true;
    add(line);
    tracing_ = false;
}

}  // namespace tovrina::system::frontEnds

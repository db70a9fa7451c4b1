#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "runtime/Trace.h"
#include "runtime/Value.h"
#include "tovrina/system/debug/log/LogEntry.h"

namespace tovrina::system::debug::log {
class LogStyle;
}

namespace tovrina::system::frontEnds {

// The debugger's log as game code sees it (TovG::log). Messages are kept (the newest MAX_LOG_LINES)
// for the debugger's log window; nothing is written to the standard output. A style's sound is played
// with each of its messages, a style that opens the console shows the debugger, and its callback runs.
class LogFrontEnd {
public:
    static constexpr size_t MAX_LOG_LINES = 200;

    // Keeps the trace function in force now, to go back to when redirection ends.
    LogFrontEnd();
    LogFrontEnd(const LogFrontEnd&) = delete;
    LogFrontEnd& operator=(const LogFrontEnd&) = delete;
    // A front end that goes away while redirecting gives the trace back: the sink points at it.
    ~LogFrontEnd();

    bool redirectTraces = false;
    runtime::TraceSink _standardTraceFunction;
    // The messages as the log window shows them, oldest first; `version` rises with every change.
    std::deque<debug::log::LogEntry> entries;
    uint64_t version = 0;

    void add(const runtime::Value& data);
    void warn(const runtime::Value& data);
    void error(const runtime::Value& data);
    void notice(const runtime::Value& data);
    // The value's text after the style's prefix (the normal style when none is given). With fireOnce
    // a message already logged in this style is not logged again.
    void advanced(const runtime::Value& data, const std::shared_ptr<debug::log::LogStyle>& style = nullptr,
                  bool fireOnce = false);
    void clear();

    // True routes the global trace into processTraceData, which logs each line; false restores the
    // trace function that was in force when this front end was made.
    bool set_redirectTraces(bool value);
    void processTraceData(const std::string& line);

private:
    std::set<std::string> firedOnce_;
    bool tracing_ = false;
};

}  // namespace tovrina::system::frontEnds

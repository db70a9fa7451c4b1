#pragma once
#include <string>
#include "runtime/Trace.h"
#include "runtime/Value.h"

namespace tovrina::system::debug {
class LogStyle;
}

namespace tovrina::system::frontEnds {

// The debugger's log as game code sees it. The debugger is never built, so logging goes nowhere.
class LogFrontEnd {
public:
    // Keeps the trace function in force now, to go back to when redirection ends.
    LogFrontEnd();
    LogFrontEnd(const LogFrontEnd&) = delete;
    LogFrontEnd& operator=(const LogFrontEnd&) = delete;
    // A front end that goes away while redirecting gives the trace back: the sink points at it.
    ~LogFrontEnd();

    bool redirectTraces = false;
    runtime::TraceSink _standardTraceFunction;

    void add(const runtime::Value& data) {}
    void warn(const runtime::Value& data) {}
    void error(const runtime::Value& data) {}
    void notice(const runtime::Value& data) {}
    void advanced(const runtime::Value& data, const debug::LogStyle* style = nullptr, bool fireOnce = false) {}
    void clear() {}

    // True routes the global trace into processTraceData, which drops it; false restores the
    // trace function that was in force when this front end was made.
    bool set_redirectTraces(bool value);
    void processTraceData(const std::string& line) {}
};

}  // namespace tovrina::system::frontEnds

#pragma once
#include <memory>
#include <string>

#include "runtime/Trace.h"
#include "runtime/Value.h"

namespace tovrina::system::debug::log {
class LogStyle;
}

namespace tovrina::system::frontEnds {

// The log as game code sees it (TovG::log). There is no log window in this program, so messages go
// nowhere: not to the standard output, not to a sound, not to a console. The one thing it can do is
// take the global trace over, which then swallows every trace line until it gives it back.
class LogFrontEnd {
public:
    // Keeps the trace function in force now, to go back to when redirection ends.
    LogFrontEnd();
    LogFrontEnd(const LogFrontEnd&) = delete;
    LogFrontEnd& operator=(const LogFrontEnd&) = delete;
    // A front end that goes away while redirecting gives the trace back: the sink points at it.
    ~LogFrontEnd();

    bool redirectTraces = false;  // write through set_redirectTraces
    runtime::TraceSink _standardTraceFunction;

    void add(const runtime::Value&) {}
    void warn(const runtime::Value&) {}
    void error(const runtime::Value&) {}
    void notice(const runtime::Value&) {}
    void advanced(const runtime::Value&, const std::shared_ptr<debug::log::LogStyle>& = nullptr, bool = false) {}
    void clear() {}

    // True makes processTraceData the global trace function; false restores the trace function that
    // was in force when this front end was made. Returns the value.
    bool set_redirectTraces(bool value);
    // Takes one traced line and drops it: redirected trace output is lost.
    void processTraceData(const std::string& line);
};

}  // namespace tovrina::system::frontEnds

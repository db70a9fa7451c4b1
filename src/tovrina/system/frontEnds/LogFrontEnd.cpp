#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "runtime/Trace.h"

namespace tovrina::system::frontEnds {

LogFrontEnd::~LogFrontEnd() {
    if (redirectTraces) runtime::setTraceSink(nullptr);
}

bool LogFrontEnd::set_redirectTraces(bool value) {
    if (value)
        runtime::setTraceSink([this](const std::string& line) { processTraceData(line); });
    else
        runtime::setTraceSink(nullptr);
    redirectTraces = value;
    return value;
}

}  // namespace tovrina::system::frontEnds

/*
 * Switches the global trace sink between this object and the function saved at construction.
 */
#include "tovrina/system/frontEnds/LogFrontEnd.h"

namespace tovrina::system::frontEnds {

LogFrontEnd::LogFrontEnd() : _standardTraceFunction(runtime::traceSink()) {}

LogFrontEnd::~LogFrontEnd() {
    if (redirectTraces) runtime::setTraceSink(_standardTraceFunction);
}

// The saved function is not replaced here, so passing true twice still leaves it to restore.
bool LogFrontEnd::set_redirectTraces(bool value) {
    if (value) runtime::setTraceSink([this](const std::string& line) { processTraceData(line); });
    else runtime::setTraceSink(_standardTraceFunction);
    redirectTraces = value;
    return value;
}

void LogFrontEnd::processTraceData(const std::string&) {}

}  // namespace tovrina::system::frontEnds

#include "runtime/Trace.h"

#include <cstdio>

namespace runtime {

namespace {
TraceSink& sink() {
    static TraceSink s;
    return s;
}
}  // namespace

void setTraceSink(TraceSink s) { sink() = std::move(s); }

const TraceSink& traceSink() { return sink(); }

void trace(const std::string& source, int line, const std::string& text, const std::vector<std::string>& extra) {
    // The source file is named, not its path; a call without position shows "?" and line 0.
    auto slash = source.find_last_of("/\\");
    std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    if (name.empty()) {
        name = "?";
        line = 0;
    }
    std::string out = name + ":" + std::to_string(line) + ": " + text;
    for (auto& e : extra) out += "," + e;
    if (sink()) {
        sink()(out);
        return;
    }
    std::fputs(out.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace runtime

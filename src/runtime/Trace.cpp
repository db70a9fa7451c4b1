/*
 * Builds trace lines and hands them to one process-wide output: the sink set with setTraceSink, or
 * standard output while none is set. Callers pass outside text through traceSafe themselves; trace
 * does not escape anything.
 */
#include "runtime/Trace.h"

#include <cstdio>

namespace runtime {

namespace {
// A function-local static is built on first use, so tracing works during the set-up of other
// globals.
TraceSink& sink() {
    static TraceSink s;
    return s;
}
}  // namespace

std::string traceSafe(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, so bytes from 0x80 up pass and UTF-8 text stays whole.
        if (u >= 0x20 && u != 0x7F) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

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
    // The sink gets the line without a line end.
    if (sink()) {
        sink()(out);
        return;
    }
    std::fputs(out.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace runtime

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The global trace function: one line per call on standard output,
// "<source>:<line>: <text>" followed by "," and each further parameter. An empty source means no
// position information: the line starts with "?:0: ".
void trace(const std::string& source, int line, const std::string& text, const std::vector<std::string>& extra = {});

// Text read from a file, made fit for a trace line: a control character (a line end above all) is
// written as an escape ("\n", "\r", "\t", else "\x" and two hex digits), so that a file cannot
// start a line of its own in the trace output. Call it on every piece of outside text a trace line
// quotes: names, paths and ids read from maps, tile sets and atlas descriptions.
std::string traceSafe(std::string_view text);

// The trace function in force: a sink receives each line; an empty function writes to stdout.
// Tests capture trace output by replacing it.
using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);
const TraceSink& traceSink();

}  // namespace runtime

// Records the calling file and line with the text.
#define TRACE(text) ::runtime::trace(__FILE__, __LINE__, (text))

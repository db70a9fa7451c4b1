#pragma once
#include <functional>
#include <string>
#include <vector>

namespace runtime {

// The global trace function: one line per call on standard output,
// "<source>:<line>: <text>" followed by "," and each further parameter. An empty source means no
// position information: the line starts with "?:0: ".
void trace(const std::string& source, int line, const std::string& text, const std::vector<std::string>& extra = {});

// The trace function in force: a sink receives each line; an empty function writes to stdout.
// Tests capture trace output by replacing it.
using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);
const TraceSink& traceSink();

}  // namespace runtime

// Records the calling file and line with the text.
#define TRACE(text) ::runtime::trace(__FILE__, __LINE__, (text))

#pragma once
#include <string_view>

#include "runtime/Value.h"

namespace runtime {

// Standard JSON text read into a dynamic value: objects become records (fields in the order
// written, a repeated name keeps its last value), arrays become arrays, integers that fit in 32 bits
// become ints and every other number a float, strings, booleans and null as they are.
class Json {
public:
    // Nesting deeper than this is refused, so that no text can exhaust the stack of a reader.
    static constexpr int MAX_DEPTH = 512;

    // Throws runtime::Error ("Invalid JSON: <reason>") for a text that is not one JSON value.
    static Value parse(std::string_view text);
};

}  // namespace runtime

#pragma once
#include <stdexcept>
#include <string>

namespace runtime {

// The design's errors: an exception carrying the design's message text exactly.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
};

}  // namespace runtime

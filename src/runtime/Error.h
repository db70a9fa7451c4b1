#pragma once
#include <stdexcept>
#include <string>

namespace runtime {

// The game's errors: an exception carrying its message text exactly (callers and tests compare it).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole text; what() ends at the first NUL byte the text may hold.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

}  // namespace runtime

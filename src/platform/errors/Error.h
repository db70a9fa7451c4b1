#pragma once
#include <string>

#include "runtime/Error.h"

namespace platform::errors {

// The platform's own error type, told apart from other failures by the callers that catch it
// (a save that cannot be bound or written reports it as a status rather than failing).
class Error : public runtime::Error {
public:
    explicit Error(const std::string& message);
};

}  // namespace platform::errors

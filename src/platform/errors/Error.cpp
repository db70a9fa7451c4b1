/*
 * Hands the message to the runtime error it derives from.
 */
#include "platform/errors/Error.h"

namespace platform::errors {

Error::Error(const std::string& message) : runtime::Error(message) {}

}  // namespace platform::errors

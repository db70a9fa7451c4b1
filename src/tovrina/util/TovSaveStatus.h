#pragma once

namespace tovrina::util {

// The outcome of one write of a save.
enum class TovSaveStatus {
    SUCCESS = 0,  // the record was written
    PENDING = 1,  // the platform reported the write as not yet done
    ERROR = 2,    // the platform raised its error type
};

}  // namespace tovrina::util

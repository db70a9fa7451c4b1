#pragma once

namespace platform::storage {

// What SharedObject::flush reports: the record is on disk, or the write is not yet done. This
// platform writes before flush returns, so it reports FLUSHED.
struct SharedObjectFlushStatus {
    static constexpr int FLUSHED = 0;
    static constexpr int PENDING = 1;
};

}  // namespace platform::storage

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Value.h"
#include "tovrina/util/TovSaveStatus.h"

namespace platform::storage {
class SharedObject;
}

namespace tovrina::util {

// A named persistent record: bind loads what was last stored under the name, flush writes `data` back.
class TovSave {
public:
    // After a successful bind, the very data object of the shared object: what is stored in it is
    // what a later flush writes.
    runtime::Value data;
    // The name of the current binding; empty while unbound.
    std::optional<std::string> name;
    std::shared_ptr<platform::storage::SharedObject> _sharedObject;
    std::function<void(bool)> _onComplete;
    bool _closeRequested = false;

    TovSave() = default;

    // Unbinds: every field back to its initial value; the stored file is not touched.
    void destroy();
    // Reads the record stored under the name; false (and unbound) when the platform refuses.
    bool bind(const std::string& name);
    // Flushes, then unbinds once the write has completed: the callback sees the save still bound.
    bool close(int minFileSize = 0, std::function<void(bool)> onComplete = nullptr);
    // Writes the record; true only when it was written: the file is complete when this returns, and
    // the callback has run with the outcome before it.
    bool flush(int minFileSize = 0, std::function<void(bool)> onComplete = nullptr);
    // Deletes the stored file and empties the record; false when unbound.
    bool erase();
    bool onDone(TovSaveStatus status);
    bool checkBinding() const;
};

}  // namespace tovrina::util

/*
 * Keeps one named record in a platform shared object. bind opens the storage and points `data` at
 * its contents, flush writes them and sends the outcome through onDone, and close is a flush that
 * asks onDone to unbind afterwards. flush and erase return false until a bind has succeeded.
 */
#include "tovrina/util/TovSave.h"

#include "platform/errors/Error.h"
#include "platform/storage/SharedObject.h"
#include "platform/storage/SharedObjectFlushStatus.h"

namespace tovrina::util {

using platform::storage::SharedObject;

void TovSave::destroy() {
    _sharedObject = nullptr;
    name.reset();
    data = runtime::Value();
    _onComplete = nullptr;
    _closeRequested = false;
}

bool TovSave::bind(const std::string& newName) {
    // The old binding goes first, so a refused name leaves the save unbound rather than on its
    // former record.
    destroy();
    name = newName;
    try {
        _sharedObject = SharedObject::getLocal(newName);
    } catch (const platform::errors::Error&) {
        destroy();
        return false;
    }
    data = _sharedObject->data;
    return true;
}

bool TovSave::close(int minFileSize, std::function<void(bool)> onComplete) {
    // Set before flush, because onDone reads the flag while flush is still running.
    _closeRequested = true;
    return flush(minFileSize, std::move(onComplete));
}

bool TovSave::flush(int minFileSize, std::function<void(bool)> onComplete) {
    if (!checkBinding()) return false;
    _onComplete = std::move(onComplete);
    TovSaveStatus status;
    try {
        int result = _sharedObject->flush();
        status = result == platform::storage::SharedObjectFlushStatus::FLUSHED ? TovSaveStatus::SUCCESS
                                                                               : TovSaveStatus::PENDING;
    } catch (const platform::errors::Error&) {
        status = TovSaveStatus::ERROR;
    }
    return onDone(status);
}

bool TovSave::erase() {
    if (!checkBinding()) return false;
    _sharedObject->clear();
    data = runtime::Value::record();
    // Both sides must get the same new record, or a later flush would miss what is put in `data`.
    _sharedObject->data = data;
    return true;
}

bool TovSave::onDone(TovSaveStatus status) {
    if (_onComplete) {
        auto callback = _onComplete;  // the callback may rebind or destroy this save
        callback(status == TovSaveStatus::SUCCESS);
    }
    if (_closeRequested) destroy();
    return status == TovSaveStatus::SUCCESS;
}

bool TovSave::checkBinding() const { return _sharedObject != nullptr; }

}  // namespace tovrina::util

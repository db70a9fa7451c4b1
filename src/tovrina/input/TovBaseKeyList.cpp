/*
 * Answers key queries for one fixed status by asking the key manager, either for a single code or
 * by scanning its keys until one matches.
 */
#include "tovrina/input/TovBaseKeyList.h"

#include "tovrina/input/TovKeyManager.h"

namespace tovrina::input {

bool TovBaseKeyList::check(int32_t keyCode) const { return keyManager->checkStatus(keyCode, status); }

bool TovBaseKeyList::get_ANY() const {
    // A manager without a key list has no key in any state.
    if (!keyManager->_keyListArray) return false;
    for (auto& key : *keyManager->_keyListArray)
        if (key && keyManager->checkStatus(key->ID, status)) return true;
    return false;
}

}  // namespace tovrina::input

#pragma once
#include <cstdint>

namespace tovrina::input {

class TovKeyManagerBase;

// A view of a key manager for one state (pressed, just pressed or just released).
class TovBaseKeyList {
public:
    int32_t status;
    TovKeyManagerBase* keyManager;

    TovBaseKeyList(int32_t status, TovKeyManagerBase* keyManager) : status(status), keyManager(keyManager) {}
    virtual ~TovBaseKeyList() = default;

    bool check(int32_t keyCode) const;
    // Whether any key of the manager is in this list's state.
    bool get_ANY() const;
};

}  // namespace tovrina::input

#pragma once
#include <memory>

#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/TovKeyManagerBase.h"

namespace tovrina::input {

// A key manager with its three key lists of the given key-list class, each built from its status
// and the manager: `pressed`, `justPressed` and `justReleased`.
template <class TKeyList>
class TovKeyManager : public TovKeyManagerBase {
public:
    std::shared_ptr<TKeyList> pressed;
    std::shared_ptr<TKeyList> justPressed;
    std::shared_ptr<TKeyList> justReleased;

    TovKeyManager()
        : pressed(std::make_shared<TKeyList>(TovInputStatus::PRESSED, this)),
          justPressed(std::make_shared<TKeyList>(TovInputStatus::JUST_PRESSED, this)),
          justReleased(std::make_shared<TKeyList>(TovInputStatus::JUST_RELEASED, this)) {}
};

}  // namespace tovrina::input

#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/events/KeyboardEvent.h"
#include "tovrina/input/ITovInputManager.h"
#include "tovrina/input/TovInput.h"

namespace tovrina::input {

// The device-independent keyboard: one record per key code, updated at once by the stage's key
// events, aged once per step, and queried by code, by list of codes or as a whole. The key lists
// live in TovKeyManager, which is this class typed by its key-list class.
class TovKeyManagerBase : public ITovInputManager {
public:
    using KeyList = std::vector<std::shared_ptr<TovInput>>;
    using KeyMap = std::unordered_map<int32_t, std::shared_ptr<TovInput>>;

    bool enabled = true;
    // Keys whose platform events the manager stops; null or empty stops none.
    std::shared_ptr<std::vector<int32_t>> preventDefaultKeys;
    std::shared_ptr<KeyList> _keyListArray;
    std::shared_ptr<KeyMap> _keyListMap;

    TovKeyManagerBase();
    ~TovKeyManagerBase() override;
    TovKeyManagerBase(const TovKeyManagerBase&) = delete;
    TovKeyManagerBase& operator=(const TovKeyManagerBase&) = delete;

    bool checkStatus(int32_t keyCode, int32_t status) const;
    bool checkKeyArrayState(const std::vector<int32_t>* keyCodes, int32_t status) const;
    bool anyPressed(const std::vector<int32_t>* keyCodes) const;
    bool anyJustPressed(const std::vector<int32_t>* keyCodes) const;
    bool anyJustReleased(const std::vector<int32_t>* keyCodes) const;
    int32_t firstPressed() const;
    int32_t firstJustPressed() const;
    int32_t firstJustReleased() const;
    std::vector<std::shared_ptr<TovInput>> getIsDown() const;
    std::shared_ptr<TovInput> getKey(int32_t keyCode) const;
    static bool inKeyArray(const std::vector<int32_t>* keyCodes, int32_t keyCode);

    virtual void onKeyUp(platform::events::KeyboardEvent& event);
    virtual void onKeyDown(platform::events::KeyboardEvent& event);
    virtual int32_t resolveKeyCode(platform::events::KeyboardEvent& event);
    void handlePreventDefaultKeys(int32_t keyCode, platform::events::KeyboardEvent& event);
    void updateKeyStates(int32_t keyCode, bool down);

    void reset() override;
    void update() override;
    void onFocus() override;
    void onFocusLost() override;
    // Drops the records and takes the stage listeners off, so later events do nothing.
    void destroy() override;

protected:
    // Adds a record for a code (used by the subclass that knows the set of keys).
    void addKey(int32_t keyCode);

private:
    int32_t firstWith(bool (*test)(int32_t current)) const;
    void removeStageListeners();
    bool listening_ = false;
};

}  // namespace tovrina::input

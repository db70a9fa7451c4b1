#pragma once
#include <memory>
#include <vector>

#include "tovrina/TovBasic.h"
#include "tovrina/system/ClearOnStateSwitch.h"
#include "tovrina/util/TovTimer.h"

namespace tovrina::util {

// Advances every started timer once per step. It does not own the timers: a timer is listed from
// its first start until it is cancelled, runs its last loop, or a state switch clears the list.
class TovTimerManager : public TovBasic {
public:
    std::vector<std::shared_ptr<TovTimer>> _timers;

    TovTimerManager();
    ~TovTimerManager() override;

    void add(const std::shared_ptr<TovTimer>& timer);
    // Moves the last timer into the removed one's place.
    void remove(TovTimer* timer);
    // Drops every timer without cancelling it; a dropped timer registers again on its next start.
    void clear();
    void update(double elapsed) override;
    void destroy() override;

private:
    system::ClearOnStateSwitch clearOnStateSwitch_{this};
};

}  // namespace tovrina::util

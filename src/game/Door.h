#pragma once
#include <memory>
#include <string>

#include "tovrina/TovObject.h"

// A map exit: an invisible box that takes the hero to entrance `toId` of map `nextMap`. The
// exploration state tests the hero against its doors itself.
class Door : public tovrina::TovObject {
public:
    int toId = 0;
    int nextMap = 0;

    // `to` is "<map>-<entrance>" ("1-0": map 1, entrance 0); a part that is missing or not a number
    // gives 0, and a text without "-" is the map id alone.
    static std::shared_ptr<Door> create(double x, double y, int width, int height, const std::string& to);

protected:
    Door() = default;
};

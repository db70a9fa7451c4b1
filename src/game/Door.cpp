/*
 * Builds a map exit from its position, size and target text, reading the numbers around the first
 * dash; "3-2-5" gives map 3, entrance 2, and the rest is ignored.
 */
#include "game/Door.h"

#include "game/WorldObject.h"

std::shared_ptr<Door> Door::create(double x, double y, int width, int height, const std::string& to) {
    std::shared_ptr<Door> door(new Door());
    door->init(x, y, width, height);
    size_t dash = to.find('-');
    door->nextMap = WorldObject::parseInt(to.substr(0, dash));
    if (dash != std::string::npos) {
        size_t end = to.find('-', dash + 1);
        door->toId =
            WorldObject::parseInt(to.substr(dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1));
    }
    return door;
}

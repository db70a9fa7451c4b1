#include "tovrina/system/TovSoundGroup.h"

#include <algorithm>

#include "tovrina/system/TovSound.h"

namespace tovrina::system {

TovSoundGroup::TovSoundGroup(double volume) : volume_(volume) {}

TovSoundGroup::~TovSoundGroup() = default;

bool TovSoundGroup::add(TovSound* sound) {
    if (!sound || std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return false;
    sound->set_group(shared_from_this());
    return true;
}

bool TovSoundGroup::remove(TovSound* sound) {
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    if (it == sounds.end()) return false;
    sounds.erase(it);
    // Keep this group alive until the sound has let go of it.
    auto self = shared_from_this();
    sound->group_ = nullptr;
    sound->updateTransform();
    return true;
}

double TovSoundGroup::set_volume(double value) {
    volume_ = value;
    // A sound may leave the group while recomputing; walk a copy.
    auto listed = sounds;
    for (TovSound* sound : listed) sound->updateTransform();
    return value;
}

}  // namespace tovrina::system

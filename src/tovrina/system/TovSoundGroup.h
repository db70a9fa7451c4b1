#pragma once
#include <memory>
#include <vector>

namespace tovrina::system {

class TovSound;

// A volume shared by several sounds. A sound is listed in at most one group, and its `group` and the
// group's list agree. The list does not own its sounds: a sound leaves it when it is freed.
class TovSoundGroup : public std::enable_shared_from_this<TovSoundGroup> {
public:
    explicit TovSoundGroup(double volume = 1);
    ~TovSoundGroup();
    TovSoundGroup(const TovSoundGroup&) = delete;
    TovSoundGroup& operator=(const TovSoundGroup&) = delete;

    std::vector<TovSound*> sounds;

    // False when the sound is listed already; otherwise it moves here from its group.
    bool add(TovSound* sound);
    // False when the sound is not listed; otherwise it leaves the group (its group becomes null).
    bool remove(TovSound* sound);
    double get_volume() const { return volume_; }
    // Stored unclamped; every listed sound recomputes its volume.
    double set_volume(double value);

private:
    double volume_;
};

}  // namespace tovrina::system

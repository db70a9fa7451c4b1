#pragma once
#include <optional>
#include <string>
#include <vector>

// What one of a battle's rules decided should be seen and heard: the battle plays it, in this
// order: the hero's level and restored HP and MP, the effect animation, the shakes, the message,
// the sounds, and the music's fade. A rule with nothing to show leaves it empty, and the battle
// then resolves the next stack entry at once.
struct BattleOutcome {
    enum class Picture { BACKGROUND, ENEMY };
    // A shake of a scene picture; the enemy's only while its picture is not sliding.
    struct Shake {
        Picture picture;
        double duration;
        double strength;
        int space;
        double interval;
        bool operator==(const Shake&) const = default;
    };
    struct Message {
        std::string text;
        bool goOn = true;  // its end resolves the next entry; false when an effect animation does that
        bool actionSound = false;
    };

    bool levelUp = false;  // the hero rises one level
    bool restore = false;  // HP and MP to their maxima (after the level)
    std::optional<std::string> effect;
    std::vector<Shake> shakes;
    std::optional<Message> message;
    std::vector<std::string> sounds;  // asset ids
    bool fadeOutMusic = false;

    bool showsNothing() const { return !effect && !message; }
};

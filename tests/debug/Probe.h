#pragma once
// Two small classes with numeric fields known by name, for watching, tracking and the console.
#include "runtime/ClassRegistry.h"
#include "runtime/FieldRegistry.h"

namespace debugtest {

struct Probe {
    virtual ~Probe() = default;
    double speed = 1.5;
    int hp = 5;
};

struct Hero : Probe {
    int level = 3;
};

// Registers both (once) and returns Probe's class.
inline const runtime::ClassInfo* registerProbe() {
    static const runtime::ClassInfo* probe = [] {
        runtime::FieldRegistry::add<Probe>().field("speed", &Probe::speed).field("hp", &Probe::hp);
        runtime::FieldRegistry::add<Hero, Probe>().field("level", &Hero::level);
        runtime::ClassRegistry::add<Hero, Probe>("debugtest.Hero");
        return runtime::ClassRegistry::add<Probe>("debugtest.Probe");
    }();
    return probe;
}

inline const runtime::ClassInfo* heroClass() {
    registerProbe();
    return runtime::ClassRegistry::classOf<Hero>();
}

}  // namespace debugtest

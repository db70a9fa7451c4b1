#pragma once
#include <string>

namespace tovrina::system {

// The engine's version record (TovG::VERSION).
class TovVersion {
public:
    // The build's commit; empty in this system, so the text form carries no suffix.
    static inline std::string sha;

    // Brace initialisers: some C libraries define function-like macros named major and minor.
    TovVersion(int majorPart, int minorPart, int patchPart) : major{majorPart}, minor{minorPart}, patch{patchPart} {}

    int major;
    int minor;
    int patch;

    // "Tovrina <major>.<minor>.<patch>", then "@" and the first seven characters of `sha` when it is set.
    std::string toString() const;
};

}  // namespace tovrina::system

/*
 * Keeps the program's table of faces by name and picks one for a requested name and style. resolve
 * tries the styled name, then the plain one, then fallback, and reports which styles must be
 * synthesised. One mutex guards the table; the shared pointers handed out keep a face alive after
 * it is replaced or reset.
 */
#include "platform/text/FontRegistry.h"

#include <map>
#include <mutex>

#include "platform/assets/Resources.h"

namespace platform::text {

namespace {

// Fonts may be registered from the asset worker thread; text is laid out on the main thread.
struct Registry {
    std::mutex mutex;
    std::map<std::string, FontFacePtr, std::less<>> faces;
    bool bundledTried = false;
    FontFacePtr bundled;  // read from the resource when nobody registered the default font
    FontFacePtr boxes;    // when there is no font at all
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void FontRegistry::add(const std::string& name, FontFacePtr face) {
    if (name.empty() || !face) return;
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.faces[name] = std::move(face);
}

FontFacePtr FontRegistry::find(std::string_view name) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.faces.find(name);
    return it == r.faces.end() ? nullptr : it->second;
}

std::vector<std::string> FontRegistry::names() {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<std::string> out;
    for (const auto& [name, face] : r.faces) out.push_back(name);
    return out;
}

void FontRegistry::reset() {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.faces.clear();
    r.bundledTried = false;
    r.bundled.reset();
    r.boxes.reset();
}

FontFacePtr FontRegistry::fallback() {
    // find locks the same mutex, so it must run before the lock below.
    if (auto f = find(DEFAULT_FONT)) return f;
    auto& r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    if (!r.bundledTried) {
        // Set before unlocking, so a second caller does not read the resource again; until the
        // load ends it gets another face. Reading and parsing run unlocked to keep add and find
        // from waiting.
        r.bundledTried = true;
        lock.unlock();
        FontFacePtr face;
        if (auto bytes = assets::Resources::lookup(DEFAULT_FONT_RESOURCE)) face = FontFace::load(std::move(*bytes));
        lock.lock();
        r.bundled = std::move(face);
    }
    if (r.bundled) return r.bundled;
    // The map is sorted, so this is the first name in order, whatever the order of registration.
    if (!r.faces.empty()) return r.faces.begin()->second;
    if (!r.boxes) r.boxes = FontFace::boxes();
    return r.boxes;
}

FontRegistry::Choice FontRegistry::resolve(std::string_view name, bool bold, bool italic) {
    const std::string base(name);
    if (bold || italic) {
        const char* suffix = bold && italic ? " Bold Italic" : (bold ? " Bold" : " Italic");
        if (auto styled = find(base + suffix)) return {styled, false, false};
    }
    FontFacePtr face = find(base);
    if (!face) face = fallback();
    // Bold italic with just the " Bold" face registered lands here: the plain face, with the
    // styles it lacks synthesised.
    return {face, bold && !face->isBold(), italic && !face->isItalic()};
}

}  // namespace platform::text

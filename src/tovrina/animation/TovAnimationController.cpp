/*
 * Keeps a sprite's named animations, at most one of them current, and sets the frame the sprite
 * shows. The add and append methods turn frame names or numbers into indices of the sprite's frame
 * collection and keep them in a table by name; play picks the current animation from it, and
 * update passes time on to that animation. Frames are put on the sprite through set_frameIndex,
 * which also calls the frame callback. The table is gone after destroy, so code that reaches into
 * it tests for null first.
 */
#include "tovrina/animation/TovAnimationController.h"

#include <algorithm>
#include <cmath>

#include "runtime/Numbers.h"
#include "runtime/TextReading.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/math/TovRandom.h"

namespace tovrina::animation {

using graphics::frames::TovFrame;

namespace {

// compare takes no more characters than the string has, so a string shorter than the prefix is
// simply unequal.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool endsWith(const std::string& s, const std::string& postfix) {
    // The size test must come first: the subtraction is unsigned and would wrap round for a string
    // shorter than the postfix.
    return s.size() >= postfix.size() && s.compare(s.size() - postfix.size(), postfix.size(), postfix) == 0;
}

}  // namespace

TovAnimationController::TovAnimationController(TovSprite* sprite)
    : _sprite(sprite), _animations(std::make_shared<Table>()) {}

// Serves both as the list and as the test for whether there are frames to search; null means no
// sprite or no collection. The pointer refers into the collection, so use it at once rather than
// keep it.
const TovAnimationController::FrameList* TovAnimationController::collectionFrames() const {
    return _sprite && _sprite->frames ? &_sprite->frames->frames : nullptr;
}

void TovAnimationController::store(const std::string& name, const std::vector<int>& indices, int frameRate, bool looped,
                                   bool flipX, bool flipY) {
    // When no frame was found, an animation already stored under this name stays as it was.
    if (indices.empty() || !_animations) return;
    // The animation gets its own copy, so later appends do not reach the caller's list.
    auto frames = std::make_shared<std::vector<int>>(indices);
    (*_animations)[name] = std::make_shared<TovAnimation>(this, name, frames, frameRate, looped, flipX, flipY);
}

void TovAnimationController::pushOnto(const std::string& name, const std::vector<int>& indices) {
    auto anim = getByName(name);
    if (!anim || !anim->_frames) return;
    // Grows the list in place, so an animation that is playing gets the new frames at once, and so
    // does anyone else who shares the list.
    anim->_frames->insert(anim->_frames->end(), indices.begin(), indices.end());
}

void TovAnimationController::add(const std::string& name, Frames frames, int frameRate, bool looped, bool flipX,
                                 bool flipY) {
    if (!frames || !_animations) return;
    int numFrames = _sprite ? _sprite->numFrames : 0;
    // The caller's list is kept as it is unless an index must go; then a copy loses it.
    Frames kept = frames;
    // Goes backwards so that erasing leaves the lower positions of the copy matching the caller's
    // list. With 4 sprite frames, {0, 5, 2, 7} loses position 3, then position 1, and {0, 2}
    // remains.
    for (size_t i = frames->size(); i-- > 0;) {
        if ((*frames)[i] < numFrames) continue;
        // Copies at the first bad index only; from then on kept differs from frames and the same
        // copy is used.
        if (kept == frames) kept = std::make_shared<std::vector<int>>(*frames);
        kept->erase(kept->begin() + static_cast<std::ptrdiff_t>(i));
    }
    // If no index survives, nothing is stored and an earlier animation of this name remains.
    if (kept->empty()) return;
    (*_animations)[name] = std::make_shared<TovAnimation>(this, name, kept, frameRate, looped, flipX, flipY);
}

void TovAnimationController::add(const std::string& name, const std::vector<int>& frames, int frameRate, bool looped,
                                 bool flipX, bool flipY) {
    // Wraps a copy, so unlike the shared list of the other add, the caller's vector is not tied to
    // the animation.
    add(name, std::make_shared<std::vector<int>>(frames), frameRate, looped, flipX, flipY);
}

void TovAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                        int frameRate, bool looped, bool flipX, bool flipY) {
    if (!collectionFrames()) return;
    std::vector<int> indices;
    byNamesHelper(indices, frameNames);
    store(name, indices, frameRate, looped, flipX, flipY);
}

void TovAnimationController::addByStringIndices(const std::string& name, const std::string& prefix,
                                                const std::vector<std::string>& indices, const std::string& postfix,
                                                int frameRate, bool looped, bool flipX, bool flipY) {
    if (!collectionFrames()) return;
    std::vector<int> found;
    byStringIndicesHelper(found, prefix, indices, postfix);
    store(name, found, frameRate, looped, flipX, flipY);
}

void TovAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                          const std::vector<int>& indices, const std::string& postfix, int frameRate,
                                          bool looped, bool flipX, bool flipY) {
    if (!collectionFrames()) return;
    std::vector<int> found;
    byIndicesHelper(found, prefix, indices, postfix);
    store(name, found, frameRate, looped, flipX, flipY);
}

void TovAnimationController::addByPrefix(const std::string& name, const std::string& prefix, int frameRate, bool looped,
                                         bool flipX, bool flipY) {
    if (!collectionFrames()) return;
    FrameList animFrames;
    findByPrefix(animFrames, prefix);
    if (animFrames.empty()) return;
    std::vector<int> found;
    byPrefixHelper(found, animFrames, prefix);
    store(name, found, frameRate, looped, flipX, flipY);
}

void TovAnimationController::append(const std::string& name, const std::vector<int>& frames) {
    // Without a sprite the count is 0, so no index from 0 up gets through.
    int numFrames = _sprite ? _sprite->numFrames : 0;
    std::vector<int> kept;
    for (int f : frames)
        if (f < numFrames) kept.push_back(f);
    pushOnto(name, kept);
}

void TovAnimationController::appendByNames(const std::string& name, const std::vector<std::string>& frameNames) {
    // The animation is looked for first, which spares the frame search when there is nothing to
    // append to.
    if (!collectionFrames() || !getByName(name)) return;
    std::vector<int> found;
    byNamesHelper(found, frameNames);
    pushOnto(name, found);
}

void TovAnimationController::appendByStringIndices(const std::string& name, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) {
    if (!collectionFrames() || !getByName(name)) return;
    std::vector<int> found;
    byStringIndicesHelper(found, prefix, indices, postfix);
    pushOnto(name, found);
}

void TovAnimationController::appendByIndices(const std::string& name, const std::string& prefix,
                                             const std::vector<int>& indices, const std::string& postfix) {
    if (!collectionFrames() || !getByName(name)) return;
    std::vector<int> found;
    byIndicesHelper(found, prefix, indices, postfix);
    pushOnto(name, found);
}

void TovAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    if (!collectionFrames() || !getByName(name)) return;
    FrameList animFrames;
    findByPrefix(animFrames, prefix);
    if (animFrames.empty()) return;
    std::vector<int> found;
    byPrefixHelper(found, animFrames, prefix);
    pushOnto(name, found);
}

// Keeps the order and repeats of the names given; a name the collection does not have is skipped
// without notice.
void TovAnimationController::byNamesHelper(std::vector<int>& addTo, const std::vector<std::string>& frameNames) {
    if (!_sprite || !_sprite->frames) return;
    for (const auto& n : frameNames) {
        auto it = _sprite->frames->framesHash.find(n);
        if (it != _sprite->frames->framesHash.end()) addTo.push_back(getFrameIndex(it->second.get()));
    }
}

void TovAnimationController::byStringIndicesHelper(std::vector<int>& addTo, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) {
    if (!_sprite || !_sprite->frames) return;
    for (const auto& s : indices) {
        // An exact lookup, so the number text must carry its padding: "walk", "03" and ".png" find
        // "walk03.png", while "3" would look for "walk3.png".
        auto it = _sprite->frames->framesHash.find(prefix + s + postfix);
        if (it != _sprite->frames->framesHash.end()) addTo.push_back(getFrameIndex(it->second.get()));
    }
}

void TovAnimationController::byIndicesHelper(std::vector<int>& addTo, const std::string& prefix,
                                             const std::vector<int>& indices, const std::string& postfix) {
    for (int n : indices) {
        // A number without a matching frame is left out, so the animation can end up shorter than
        // the list asked for.
        int found = findSpriteFrame(prefix, n, postfix);
        if (found != -1) addTo.push_back(found);
    }
}

void TovAnimationController::byPrefixHelper(std::vector<int>& addTo, FrameList& animFrames, const std::string& prefix) {
    if (animFrames.empty()) return;
    std::string name = animFrames[0] && animFrames[0]->name ? *animFrames[0]->name : std::string();
    // The postfix is taken from the first frame, from the first dot after the prefix on: prefix
    // "walk" and name "walk12.png" give ".png". Starting past the prefix keeps a dot inside it
    // from counting. Without such a dot the postfix is empty.
    size_t dot = prefix.size() <= name.size() ? name.find('.', prefix.size()) : std::string::npos;
    std::string postfix = dot == std::string::npos ? std::string() : name.substr(dot);
    int prefixLength = static_cast<int>(prefix.size()), postfixLength = static_cast<int>(postfix.size());
    // Orders the frames by what stands between prefix and postfix, since the collection may hold
    // them in another order; the stable sort leaves ties as they were. The entries are
    // dereferenced, which relies on findByPrefix leaving null frames out.
    std::stable_sort(animFrames.begin(), animFrames.end(), [&](const auto& a, const auto& b) {
        return TovFrame::sortByName(*a, *b, prefixLength, postfixLength) < 0;
    });
    for (const auto& f : animFrames) addTo.push_back(getFrameIndex(f.get()));
}

// Collects in collection order the frames whose name starts with the prefix; an empty prefix takes
// every named frame.
void TovAnimationController::findByPrefix(FrameList& animFrames, const std::string& prefix) {
    if (!_sprite || !_sprite->frames) return;
    for (const auto& f : _sprite->frames->frames)
        if (f && f->name && startsWith(*f->name, prefix)) animFrames.push_back(f);
}

// Compares the part between prefix and postfix as a number, not as text, and returns the first
// match in the collection, or -1. Both the sprite's frame count and the list's size limit the
// search.
int TovAnimationController::findSpriteFrame(const std::string& prefix, int index, const std::string& postfix) {
    const FrameList* list = collectionFrames();
    if (!list) return -1;
    int n = std::min(_sprite->numFrames, static_cast<int>(list->size()));
    for (int i = 0; i < n; ++i) {
        const auto& f = (*list)[static_cast<size_t>(i)];
        if (!f || !f->name) continue;
        const std::string& name = *f->name;
        if (!startsWith(name, prefix) || !endsWith(name, postfix)) continue;
        // Prefix and postfix can both match and yet overlap: "aba" starts with "ab" and ends with
        // "ba" but has 3 characters, not 4. The length subtraction below would then wrap.
        if (name.size() < prefix.size() + postfix.size()) continue;
        auto number =
            runtime::parseLeadingInt(name.substr(prefix.size(), name.size() - prefix.size() - postfix.size()));
        if (number && *number == index) return i;
    }
    return -1;
}

void TovAnimationController::play(const Name& animName, bool force, bool reversed, int frame) {
    // No name means no animation: the current one is stopped and dropped. An unknown name, by
    // contrast, returns further down and leaves the current one running.
    if (!animName) {
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
        return;
    }
    auto anim = getByName(*animName);
    if (!anim) return;
    bool oldFlipX = false, oldFlipY = false;
    // An animation of the same name is not stopped here, so that its own play can see it still
    // running and merely resume it.
    if (_curAnim && _curAnim->name != animName) {
        oldFlipX = _curAnim->flipX;
        oldFlipY = _curAnim->flipY;
        _curAnim->stop();
    }
    _curAnim = anim;
    _curAnim->play(force, reversed, frame);
    // The flips belong to the animation, not to the frame, so a change of flip marks the sprite
    // dirty even if both animations show the same frame. Without a replaced animation the
    // comparison is with no flip.
    if (_sprite && (oldFlipX != _curAnim->flipX || oldFlipY != _curAnim->flipY)) _sprite->dirty = true;
}

void TovAnimationController::pause() {
    if (_curAnim) _curAnim->pause();
}
void TovAnimationController::resume() {
    if (_curAnim) _curAnim->resume();
}
void TovAnimationController::stop() {
    if (_curAnim) _curAnim->stop();
}
void TovAnimationController::finish() {
    if (_curAnim) _curAnim->finish();
}
void TovAnimationController::reset() {
    if (_curAnim) _curAnim->reset();
}
void TovAnimationController::reverse() {
    if (_curAnim) _curAnim->reverse();
}

void TovAnimationController::randomFrame() {
    // The animation goes first, or the next update could move the sprite off the chosen frame; the
    // callback then also reports no animation name.
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
    set_frameIndex(TovG::random->int_(0, get_frames() - 1));
}

std::shared_ptr<TovAnimation> TovAnimationController::getByName(const std::string& name) const {
    if (!_animations) return nullptr;
    auto it = _animations->find(name);
    return it == _animations->end() ? nullptr : it->second;
}

// Gives -1 when the sprite or its collection is missing.
int TovAnimationController::getFrameIndex(const TovFrame* frame) const {
    return _sprite && _sprite->frames ? _sprite->frames->getFrameIndex(frame) : -1;
}

void TovAnimationController::remove(const std::string& name) {
    auto anim = getByName(name);
    if (!anim) return;
    // Erased before it is destroyed, so the table does not hold a destroyed animation; the local
    // pointer keeps the object alive until the end.
    _animations->erase(name);
    // The current animation is no longer used once destroyed: it is dropped (not stopped).
    if (_curAnim == anim) _curAnim = nullptr;
    anim->destroy();
}

void TovAnimationController::update(double elapsed) {
    if (_curAnim) {
        auto running = _curAnim;  // its frame callback may replace or remove it
        running->update(elapsed);
    } else if (_prerotated && _sprite) {
        // The prerotated animation follows the sprite's angle only while no named animation is
        // current.
        _prerotated->set_angle(_sprite->angle);
    }
}

TovAnimationController* TovAnimationController::copyFrom(TovAnimationController& controller) {
    destroyAnimations();
    if (controller._animations)
        for (const auto& [name, anim] : *controller._animations)
            add(name, anim->_frames, anim->frameRate, anim->looped);
    if (controller._prerotated) createPrerotated();
    if (controller._curAnim && controller._curAnim->name) play(controller._curAnim->name);
    // Comes after play, which starts the animation at its first frame, so that the sprite ends up
    // on the index the other controller shows.
    set_frameIndex(controller.frameIndex);
    return this;
}

void TovAnimationController::createPrerotated(TovAnimationController* controller) {
    // Drops the named animations and any earlier prerotated one before the new one is built.
    destroyAnimations();
    TovAnimationController* owner = controller ? controller : this;
    double baked = owner->_sprite ? owner->_sprite->bakedRotationAngle : 0;
    _prerotated = std::make_shared<TovPrerotatedAnimation>(owner, baked);
    _prerotated->set_angle(_sprite ? _sprite->angle : 0);
}

void TovAnimationController::clearPrerotated() {
    if (_prerotated) _prerotated->destroy();
    _prerotated = nullptr;
}

void TovAnimationController::clearAnimations() {
    if (_animations) {
        // The table is emptied before any animation is destroyed, so a lookup made meanwhile finds
        // nothing. The clear is needed because a moved-from map is not guaranteed to be empty.
        Table table = std::move(*_animations);
        _animations->clear();
        for (auto& [name, anim] : table) anim->destroy();
    }
    _curAnim = nullptr;
}

void TovAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void TovAnimationController::destroy() {
    destroyAnimations();
    // With the table gone, later calls to add find no place to store and getByName returns null.
    _animations = nullptr;
    callback = nullptr;
    _sprite = nullptr;
}

std::shared_ptr<TovAnimation> TovAnimationController::set_curAnim(std::shared_ptr<TovAnimation> anim) {
    // Setting the animation that is already current neither stops nor restarts it.
    if (anim != _curAnim) {
        if (_curAnim) _curAnim->stop();
        if (anim) anim->play();
    }
    _curAnim = anim;
    return anim;
}

TovAnimationController::Name TovAnimationController::set_name(const Name& value) {
    play(value);
    return value;
}

bool TovAnimationController::set_paused(bool value) {
    if (_curAnim) value ? _curAnim->pause() : _curAnim->resume();
    return value;
}

bool TovAnimationController::set_finished(bool value) {
    // Only true has an effect; false does not set a finished animation going again.
    if (value && _curAnim) _curAnim->finish();
    return value;
}

TovAnimationController::Name TovAnimationController::get_frameName() const {
    return _sprite && _sprite->frame ? _sprite->frame->name : std::nullopt;
}

TovAnimationController::Name TovAnimationController::set_frameName(const Name& value) {
    if (!value || !_sprite || !_sprite->frames) return value;
    auto it = _sprite->frames->framesHash.find(*value);
    // An unknown name changes nothing, so the current animation plays on.
    if (it == _sprite->frames->framesHash.end()) return value;
    if (_curAnim) _curAnim->stop();
    // Dropped before the frame is set, so that the callback reports a plain frame change and not a
    // step of the old animation.
    _curAnim = nullptr;
    if (it->second) set_frameIndex(getFrameIndex(it->second.get()));
    return value;
}

int TovAnimationController::get_frames() const { return _sprite ? _sprite->numFrames : 0; }

int TovAnimationController::set_frameIndex(int frame) {
    if (!_sprite || !_sprite->frames) return frameIndex;
    // The floating-point remainder, truncated: a negative index stays negative (no frames: 0).
    frame = runtime::toInt32(std::fmod(static_cast<double>(frame), _sprite->numFrames));
    const auto& list = _sprite->frames->frames;
    // With 8 frames, index 10 has become 2 by now, but -3 is still -3; it fails this test and the
    // sprite is given a null frame.
    bool inside = frame >= 0 && frame < static_cast<int>(list.size());
    _sprite->set_frame(inside ? list[static_cast<size_t>(frame)] : nullptr);
    // Stored before the callback is fired, as the callback is passed this value.
    frameIndex = frame;
    fireCallback();
    return frameIndex;
}

void TovAnimationController::fireCallback() {
    if (!callback) return;
    // Passes the animation's name, the position within it and the index in the sprite's frames.
    // Without an animation the sprite index fills both number places.
    if (_curAnim) callback(_curAnim->name, _curAnim->curFrame, frameIndex);
    else callback(std::nullopt, frameIndex, frameIndex);
}

void TovAnimationController::fireFinishCallback(const Name& name) {
    if (finishCallback) finishCallback(name);
}

}  // namespace tovrina::animation

#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/animation/TovAnimation.h"
#include "tovrina/animation/TovPrerotatedAnimation.h"

namespace tovrina {
class TovSprite;
}
namespace tovrina::graphics::frames {
class TovFrame;
}

namespace tovrina::animation {

// A sprite's named animations, the current one and the frame index it shows. Animations report a
// frame index; the controller turns it into the sprite's frame and calls `callback`. It also builds
// animations from the frame collection's indices, names, prefixes and numbered names, and holds the
// prerotated animation of a sprite drawn from a rotation sheet. Owns its animations.
class TovAnimationController {
public:
    using Name = std::optional<std::string>;
    using Frames = TovAnimation::Frames;
    using FrameList = std::vector<std::shared_ptr<graphics::frames::TovFrame>>;
    using Table = std::map<std::string, std::shared_ptr<TovAnimation>>;
    // (name of the current animation or null, its position or the frame index, the frame index)
    using Callback = std::function<void(const Name& name, int frameNumber, int frameIndex)>;
    using FinishCallback = std::function<void(const Name& name)>;

    explicit TovAnimationController(TovSprite* sprite);

    int frameIndex = -1;  // write through set_frameIndex
    Callback callback;
    FinishCallback finishCallback;
    TovSprite* _sprite;  // the owner
    std::shared_ptr<TovAnimation> _curAnim;
    std::shared_ptr<Table> _animations;  // null while the sprite swaps its frames (setFrames)
    std::shared_ptr<TovPrerotatedAnimation> _prerotated;

    // Adding: the indices must be below the sprite's frame count (negative ones stay); an animation
    // whose list ends up empty is not added. A name added again replaces the entry without
    // destroying the old animation.
    void add(const std::string& name, Frames frames, int frameRate = 30, bool looped = true, bool flipX = false,
             bool flipY = false);
    void add(const std::string& name, const std::vector<int>& frames, int frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false);
    void add(const std::string& name, std::initializer_list<int> frames, int frameRate = 30, bool looped = true,
             bool flipX = false, bool flipY = false) {
        add(name, std::vector<int>(frames), frameRate, looped, flipX, flipY);
    }
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames, int frameRate = 30,
                    bool looped = true, bool flipX = false, bool flipY = false);
    void addByStringIndices(const std::string& name, const std::string& prefix, const std::vector<std::string>& indices,
                            const std::string& postfix, int frameRate = 30, bool looped = true, bool flipX = false,
                            bool flipY = false);
    void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int>& indices,
                      const std::string& postfix, int frameRate = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    void addByPrefix(const std::string& name, const std::string& prefix, int frameRate = 30, bool looped = true,
                     bool flipX = false, bool flipY = false);

    // Appending to an animation of the table (nothing when there is none); state and rate untouched.
    void append(const std::string& name, const std::vector<int>& frames);
    void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);
    void appendByStringIndices(const std::string& name, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix);
    void appendByIndices(const std::string& name, const std::string& prefix, const std::vector<int>& indices,
                         const std::string& postfix);
    void appendByPrefix(const std::string& name, const std::string& prefix);

    // Lookups in the sprite's frame collection; they push onto `addTo`.
    void byNamesHelper(std::vector<int>& addTo, const std::vector<std::string>& frameNames);
    void byStringIndicesHelper(std::vector<int>& addTo, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix);
    void byIndicesHelper(std::vector<int>& addTo, const std::string& prefix, const std::vector<int>& indices,
                         const std::string& postfix);
    void byPrefixHelper(std::vector<int>& addTo, FrameList& animFrames, const std::string& prefix);
    void findByPrefix(FrameList& animFrames, const std::string& prefix);
    // The first frame whose name is prefix, a number equal to `index`, postfix; -1 when none.
    int findSpriteFrame(const std::string& prefix, int index, const std::string& postfix);

    // A null name stops and clears the current animation; a name not in the table changes nothing.
    void play(const Name& animName, bool force = false, bool reversed = false, int frame = 0);
    void pause();
    void resume();
    void stop();
    void finish();
    void reset();
    void reverse();
    void randomFrame();
    std::shared_ptr<TovAnimation> getByName(const std::string& name) const;
    int getFrameIndex(const graphics::frames::TovFrame* frame) const;
    void remove(const std::string& name);
    void update(double elapsed);
    TovAnimationController* copyFrom(TovAnimationController& controller);
    void createPrerotated(TovAnimationController* controller = nullptr);
    void clearPrerotated();
    void clearAnimations();
    void destroyAnimations();
    void destroy();

    const std::shared_ptr<TovAnimation>& get_curAnim() const { return _curAnim; }
    std::shared_ptr<TovAnimation> set_curAnim(std::shared_ptr<TovAnimation> anim);
    Name get_name() const { return _curAnim ? _curAnim->name : std::nullopt; }
    Name set_name(const Name& value);
    bool get_paused() const { return _curAnim ? _curAnim->paused : false; }
    bool set_paused(bool value);
    bool get_finished() const { return _curAnim ? _curAnim->finished : true; }
    bool set_finished(bool value);
    Name get_frameName() const;
    Name set_frameName(const Name& value);
    int get_frames() const;
    // Wraps the index by the frame count (a negative one stays negative) and shows that frame, or the
    // collection's first when the index lies outside it; calls `callback` every time.
    int set_frameIndex(int frame);

    void fireCallback();
    void fireFinishCallback(const Name& name);

private:
    const FrameList* collectionFrames() const;
    void store(const std::string& name, const std::vector<int>& indices, int frameRate, bool looped, bool flipX,
               bool flipY);
    void pushOnto(const std::string& name, const std::vector<int>& indices);
};

}  // namespace tovrina::animation

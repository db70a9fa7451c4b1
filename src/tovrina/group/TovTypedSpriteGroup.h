#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tovrina/TovSprite.h"
#include "tovrina/group/TovTypedGroup.h"

namespace tovrina::group {

template <class T = TovSprite>
class TovTypedSpriteGroup;

// A sprite that is a group of sprites: it draws nothing itself and passes every change of its
// position, angle, alpha, flags, facing, flips, colour, blend, camera list and of its offset, origin,
// scale and scroll-factor points on to its members. Members keep world positions: the group moves
// them when it moves; `add` takes a position relative to the group, `remove` gives it back.
// This untyped form holds the whole algorithm; `TovTypedSpriteGroup<T>` hands members back as T.
template <>
class TovTypedSpriteGroup<TovSprite> : public TovSprite {
public:
    using Group = TovTypedGroup<TovBasic>;
    using BasicPtr = Group::BasicPtr;
    using SpritePtr = std::shared_ptr<TovSprite>;
    using Action = Group::Action;
    using Factory = Group::Factory;

    static std::shared_ptr<TovTypedSpriteGroup> create(double X = 0, double Y = 0, int maxSize = 0);

    // The inner group; null after destroy. For a typed group it is a TovTypedGroup<T>.
    std::shared_ptr<Group> group;
    bool _skipTransformChildren = false;

    // Members.
    SpritePtr add(SpritePtr sprite);
    SpritePtr remove(const SpritePtr& sprite, bool splice = false);
    BasicPtr recycle(const Factory& factory = nullptr, bool force = false);
    template <class C>
    std::shared_ptr<C> recycle(const Factory& factory = nullptr, bool force = false) {
        return group ? group->recycle<C>(factory, force) : nullptr;
    }
    SpritePtr replace(const SpritePtr& oldSprite, SpritePtr newSprite);
    // `compare(order, a, b)` as the inner group's sort.
    void sort(const std::function<int(int, const BasicPtr&, const BasicPtr&)>& compare, int order = -1);
    BasicPtr getFirstAvailable(bool force = false) const;
    template <class C>
    std::shared_ptr<C> getFirstAvailable(bool force = false) const {
        return group ? group->getFirstAvailable<C>(force) : nullptr;
    }
    int getFirstNull() const;
    BasicPtr getFirstExisting() const;
    BasicPtr getFirstAlive() const;
    BasicPtr getFirstDead() const;
    int countLiving() const;
    int countDead() const;
    BasicPtr getRandom(int startIndex = 0, int length = 0) const;
    TovTypedGroupIterator<TovBasic> iterator(TovTypedGroupIterator<TovBasic>::Filter filter = nullptr) const;
    void forEach(const Action& action, bool recurse = false);
    void forEachAlive(const Action& action, bool recurse = false);
    void forEachDead(const Action& action, bool recurse = false);
    void forEachExists(const Action& action, bool recurse = false);
    template <class C>
    void forEachOfType(const std::function<void(const std::shared_ptr<C>&)>& action, bool recurse = false) {
        if (group) group->forEachOfType<C>(action, recurse);
    }
    void clear();
    int get_length() const;
    int get_maxSize() const;
    int set_maxSize(int size);
    std::shared_ptr<TovMemberList> get_members() const;

    // TovBasic, TovObject and TovSprite operations the group changes.
    void destroy() override;
    void kill() override;
    void revive() override;
    void update(double elapsed) override;
    void draw() override;
    bool set_visible(bool value) override;
    bool set_active(bool value) override;
    bool set_exists(bool value) override;
    bool set_alive(bool value) override;
    std::shared_ptr<TovCameraList> set_cameras(std::shared_ptr<TovCameraList> value) override;
    void initVars() override;
    bool overlapsPoint(math::TovPoint& point, bool inScreenSpace = false, const CameraPtr& camera = nullptr) override;
    void reset(double X, double Y) override;
    bool isOnScreen(const CameraPtr& camera = nullptr) override;
    void setPosition(double X = 0, double Y = 0) override;
    double set_x(double value) override;
    double set_y(double value) override;
    double set_width(double value) override { return value; }
    double set_height(double value) override { return value; }
    double get_width() const override;
    double get_height() const override;
    bool set_solid(bool value) override;
    double set_angle(double value) override;
    bool set_moves(bool value) override;
    bool set_immovable(bool value) override;
    std::optional<bool> set_pixelPerfectRender(std::optional<bool> value) override;
    std::shared_ptr<TovSprite> clone() override;
    TovSprite* loadGraphicFromSprite(TovSprite&) override { return this; }
    TovSprite* loadGraphic(const TovGraphicAsset&, bool = false, int = 0, int = 0, bool = false,
                           const Key& = std::nullopt) override {
        return this;
    }
    TovSprite* loadRotatedGraphic(const TovGraphicAsset&, int = 16, int = -1, bool = false, bool = false,
                                  const Key& = std::nullopt) override {
        return this;
    }
    TovSprite* makeGraphic(int, int, util::TovColor = static_cast<int32_t>(0xFFFFFFFFu), bool = false,
                           const Key& = std::nullopt) override {
        return this;
    }
    void resetHelpers() override {}
    void stamp(TovSprite&, int = 0, int = 0) override {}
    std::optional<std::vector<std::shared_ptr<math::TovPoint>>> replaceColor(util::TovColor color,
                                                                             util::TovColor newColor,
                                                                             bool fetchPositions = false) override;
    void updateColorTransform() override {}
    bool pixelsOverlapPoint(math::TovPoint& point, int mask = 0xFF, const CameraPtr& camera = nullptr) override;
    void calcFrame(bool = false) override {}
    BitmapDataPtr get_pixels() override { return nullptr; }
    BitmapDataPtr set_pixels(const BitmapDataPtr& pixels) override { return pixels; }
    FramePtr set_frame(FramePtr value) override { return value; }
    int set_facing(int direction) override;
    double set_alpha(double value) override;
    util::TovColor set_color(util::TovColor value) override;
    std::optional<platform::display::BlendMode> set_blend(std::optional<platform::display::BlendMode> value) override;
    CollectionPtr set_frames(CollectionPtr value) override { return value; }
    bool set_flipX(bool value) override;
    bool set_flipY(bool value) override;

protected:
    TovTypedSpriteGroup();
    // Construction after the C++ constructor: the sprite's (position, initVars), then the inner group.
    void init(double X, double Y, std::shared_ptr<Group> inner);
    // A new empty group of this kind at (X, Y), for clone.
    virtual std::shared_ptr<TovTypedSpriteGroup> makeEmpty(double X, double Y, int maxSize) const;

private:
    // `op` on every sprite of the member list (empty slots skipped), existing or not.
    void transformChildren(const std::function<void(TovSprite&)>& op);
    // Hands `value` to every member through `apply` when the group exists and the value differs from
    // the group's `current` one; returns the value, for the group to store as it does.
    template <class V, class Apply>
    V passOn(const V& current, V value, Apply apply) {
        if (exists && current != value) transformChildren([&](TovSprite& s) { apply(s, value); });
        return value;
    }
    void offsetCallback(math::TovPoint& point);
    void originCallback(math::TovPoint& point);
    void scaleCallback(math::TovPoint& point);
    void scrollFactorCallback(math::TovPoint& point);
};

using TovSpriteGroup = TovTypedSpriteGroup<TovSprite>;

// A sprite group whose members are of type T (TovSprite or a subclass).
template <class T>
class TovTypedSpriteGroup : public TovTypedSpriteGroup<TovSprite> {
    static_assert(std::is_base_of_v<TovSprite, T>, "sprite group members are sprites");

public:
    using Base = TovTypedSpriteGroup<TovSprite>;
    using Ptr = std::shared_ptr<T>;

    static std::shared_ptr<TovTypedSpriteGroup> create(double X = 0, double Y = 0, int maxSize = 0) {
        std::shared_ptr<TovTypedSpriteGroup> made(new TovTypedSpriteGroup());
        made->init(X, Y, std::make_shared<TovTypedGroup<T>>(maxSize));
        return made;
    }

    Ptr add(Ptr sprite) { return std::dynamic_pointer_cast<T>(Base::add(std::move(sprite))); }
    Ptr remove(const Ptr& sprite, bool splice = false) {
        return std::dynamic_pointer_cast<T>(Base::remove(sprite, splice));
    }
    // The inner group with its typed operations.
    TovTypedGroup<T>* typedGroup() const { return static_cast<TovTypedGroup<T>*>(group.get()); }

protected:
    TovTypedSpriteGroup() = default;
    std::shared_ptr<Base> makeEmpty(double X, double Y, int maxSize) const override { return create(X, Y, maxSize); }
};

}  // namespace tovrina::group

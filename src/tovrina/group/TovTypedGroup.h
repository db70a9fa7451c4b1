#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>
#include "tovrina/TovBasic.h"
#include "tovrina/group/TovTypedGroupIterator.h"

namespace tovrina {
class TovCamera;
}

namespace tovrina::group {

template <class T>
class TovTypedGroup;

namespace detail {
template <class C, class = void>
struct HasCreate : std::false_type {};
template <class C>
struct HasCreate<C, std::void_t<decltype(C::create())>> : std::true_type {};

// A new member of class C made with no constructor arguments: through its `create` factory when it
// has one (two-phase construction), otherwise directly.
template <class C>
std::shared_ptr<C> makeMember() {
    if constexpr (HasCreate<C>::value) return C::create();
    else return std::make_shared<C>();
}
}  // namespace detail

// The untyped group: an ordered list of member slots that may hold empty slots. Removing without
// splicing empties a slot; adding fills the first empty slot before the list grows. `length` counts
// the slots in use; every walk covers slots 0 .. length-1, reads `length` again before each slot and
// skips empty slots, so members may change the group while it is being walked.
template <>
class TovTypedGroup<TovBasic> : public TovBasic {
public:
    using BasicPtr = std::shared_ptr<TovBasic>;
    using Action = std::function<void(const BasicPtr&)>;
    using Factory = std::function<BasicPtr()>;
    using OverlapCallback =
        std::function<bool(const BasicPtr&, double, double, bool, const std::shared_ptr<TovCamera>&)>;

    explicit TovTypedGroup(int maxSize = 0);

    std::shared_ptr<TovMemberList> members;  // null after destroy
    int maxSize = 0;                         // write through set_maxSize; 0 means unlimited
    int length = 0;
    int _marker = 0;

    BasicPtr add(BasicPtr member);
    BasicPtr insert(int position, BasicPtr member);
    BasicPtr remove(const BasicPtr& member, bool splice = false);
    BasicPtr replace(const BasicPtr& oldMember, BasicPtr newMember);
    void clear();

    // Recycling without a member class: only a factory can make new members.
    BasicPtr recycle(const Factory& factory = nullptr, bool force = false, bool revive = true);
    BasicPtr recycleCreateObject(const Factory& factory = nullptr);

    // Recycling with a member class C (subclasses count; exactly C with `force`); new members come
    // from `factory`, or else from C's no-argument construction.
    template <class C>
    std::shared_ptr<C> recycle(const Factory& factory = nullptr, bool force = false, bool revive = true) {
        auto create = [&]() -> BasicPtr { return factory ? factory() : BasicPtr(detail::makeMember<C>()); };
        auto available = [&]() -> BasicPtr { return getFirstAvailable<C>(force); };
        return std::dynamic_pointer_cast<C>(recycleWith(create, available, revive));
    }
    template <class C>
    std::shared_ptr<C> recycleCreateObject(const Factory& factory = nullptr) {
        BasicPtr made = factory ? factory() : BasicPtr(detail::makeMember<C>());
        add(made);
        return std::dynamic_pointer_cast<C>(made);
    }

    int getFirstNull() const;
    BasicPtr getFirstExisting() const;
    BasicPtr getFirstAlive() const;
    BasicPtr getFirstDead() const;
    // Without a class: the first member that does not exist; with `force` nothing matches.
    BasicPtr getFirstAvailable(bool force = false) const;
    template <class C>
    std::shared_ptr<C> getFirstAvailable(bool force = false) const {
        for (int i = 0; i < length; ++i) {
            auto m = slot(i);
            if (!m || m->exists) continue;
            auto c = std::dynamic_pointer_cast<C>(m);
            if (!c) continue;
            const auto& member = *m;  // typeid of a reference rather than of a call (which clang warns about)
            if (force && typeid(member) != typeid(C)) continue;
            return c;
        }
        return nullptr;
    }
    int countLiving() const;
    int countDead() const;
    // A member picked at random by TovG::random from slots startIndex .. endIndex (0 or less: `length`);
    // may be null (an empty slot, or no members).
    BasicPtr getRandom(int startIndex = 0, int endIndex = 0) const;

    void forEach(const Action& action, bool recurse = false);
    void forEachAlive(const Action& action, bool recurse = false);
    void forEachDead(const Action& action, bool recurse = false);
    void forEachExists(const Action& action, bool recurse = false);
    // Recurses into every member behind which a group stands; the class test applies to `action` only.
    template <class C>
    void forEachOfType(const std::function<void(const std::shared_ptr<C>&)>& action, bool recurse = false) {
        forEach(
            [&](const BasicPtr& m) {
                if (auto c = std::dynamic_pointer_cast<C>(m)) action(c);
            },
            recurse);
    }

    // `compare(order, a, b)`: negative puts a first, positive b first, 0 keeps their order. Empty
    // slots are passed too.
    void sort(const std::function<int(int, const BasicPtr&, const BasicPtr&)>& compare, int order = -1);

    TovTypedGroupIterator<TovBasic> iterator(TovTypedGroupIterator<TovBasic>::Filter filter = nullptr) const {
        return TovTypedGroupIterator<TovBasic>(members, std::move(filter));
    }

    void destroy() override;
    void kill() override;
    void revive() override;
    void update(double elapsed) override;
    void draw() override;
    int set_maxSize(int size);

    // The group behind an object: a group itself, or a sprite group's inner group; else null.
    static TovTypedGroup<TovBasic>* resolveGroup(TovBasic* basic);
    static bool overlaps(const OverlapCallback& callback, TovTypedGroup<TovBasic>* group, double x, double y,
                         bool inScreenSpace, const std::shared_ptr<TovCamera>& camera);

    // How a sprite group hands out its inner group; installed by the sprite group's code.
    static TovTypedGroup<TovBasic>* (*resolveSpriteGroup)(TovBasic* spriteGroup);

protected:
    // Index of the member in the whole list, or -1.
    int indexOf(const TovBasic* member) const;
    BasicPtr slot(int i) const {
        return members && i >= 0 && i < static_cast<int>(members->size()) ? (*members)[i] : nullptr;
    }
    // The one walk behind every forEach: `select` picks the members handed to `action`; recursion
    // runs the same walk on the group behind any member that passes `recurseSelect`.
    void walk(const std::function<bool(TovBasic&)>& select, const Action& action, bool recurse);
    BasicPtr recycleWith(const std::function<BasicPtr()>& create, const std::function<BasicPtr()>& available,
                         bool revive);
};

// A group whose members are of type T (TovBasic or a subclass). The typed operations hand members
// back as T; the untyped ones of the base stay reachable through a TovGroup reference.
template <class T>
class TovTypedGroup : public TovTypedGroup<TovBasic> {
    static_assert(std::is_base_of_v<TovBasic, T>, "group members derive from TovBasic");

public:
    using Base = TovTypedGroup<TovBasic>;
    using Ptr = std::shared_ptr<T>;
    using TypedAction = std::function<void(const Ptr&)>;
    using TypedFactory = std::function<Ptr()>;

    explicit TovTypedGroup(int maxSize = 0) : Base(maxSize) {}

    Ptr add(Ptr member) { return cast(Base::add(std::move(member))); }
    Ptr insert(int position, Ptr member) { return cast(Base::insert(position, std::move(member))); }
    Ptr remove(const Ptr& member, bool splice = false) { return cast(Base::remove(member, splice)); }
    Ptr replace(const Ptr& oldMember, Ptr newMember) { return cast(Base::replace(oldMember, std::move(newMember))); }
    Ptr member(int index) const { return cast(slot(index)); }

    // Recycling with a member class C: reuses a non-existing C (exactly C with `force`), otherwise
    // makes one with `factory`, or else with C's no-argument construction.
    template <class C>
    std::shared_ptr<C> recycle(const TypedFactory& factory = nullptr, bool force = false, bool revive = true) {
        auto create = [&]() -> BasicPtr { return factory ? BasicPtr(factory()) : BasicPtr(detail::makeMember<C>()); };
        auto available = [&]() -> BasicPtr { return getFirstAvailable<C>(force); };
        return std::dynamic_pointer_cast<C>(recycleWith(create, available, revive));
    }
    // Recycling without a member class: reuses the first member that does not exist; only `factory`
    // can make a new one (null without it).
    Ptr recycle(const TypedFactory& factory = nullptr, bool force = false, bool revive = true) {
        return cast(Base::recycle(factory ? Factory([&] { return BasicPtr(factory()); }) : Factory(), force, revive));
    }
    template <class C>
    std::shared_ptr<C> recycleCreateObject(const TypedFactory& factory = nullptr) {
        BasicPtr made = factory ? BasicPtr(factory()) : BasicPtr(detail::makeMember<C>());
        Base::add(made);
        return std::dynamic_pointer_cast<C>(made);
    }
    Ptr recycleCreateObject(const TypedFactory& factory = nullptr) {
        if (!factory) return nullptr;
        return cast(Base::add(factory()));
    }

    Ptr getFirstExisting() const { return cast(Base::getFirstExisting()); }
    Ptr getFirstAlive() const { return cast(Base::getFirstAlive()); }
    Ptr getFirstDead() const { return cast(Base::getFirstDead()); }
    Ptr getRandom(int startIndex = 0, int endIndex = 0) const { return cast(Base::getRandom(startIndex, endIndex)); }
    void forEach(const TypedAction& action, bool recurse = false) { Base::forEach(typed(action), recurse); }
    void forEachAlive(const TypedAction& action, bool recurse = false) { Base::forEachAlive(typed(action), recurse); }
    void forEachDead(const TypedAction& action, bool recurse = false) { Base::forEachDead(typed(action), recurse); }
    void forEachExists(const TypedAction& action, bool recurse = false) { Base::forEachExists(typed(action), recurse); }
    TovTypedGroupIterator<T> iterator(typename TovTypedGroupIterator<T>::Filter filter = nullptr) const {
        return TovTypedGroupIterator<T>(members, std::move(filter));
    }

private:
    static Ptr cast(const BasicPtr& p) { return std::dynamic_pointer_cast<T>(p); }
    // Members of a recursed-into group that are not T are not handed to a typed action.
    static Action typed(const TypedAction& action) {
        return [&action](const BasicPtr& m) {
            if (auto t = cast(m)) action(t);
        };
    }
};

}  // namespace tovrina::group

/*
 * Keeps an ordered list of shared members and passes update, draw, kill, revive and destroy on to
 * them. The recycling methods meet in recycleWith, which picks between reusing a member and making
 * one, and the forEach variants run walk with different tests. Members may change the group during
 * these calls, so loops check the list's bounds at each step and hold the member they are calling.
 * destroy drops the list itself, after which slot finds nothing and add stores nothing.
 */
#include "tovrina/group/TovTypedGroup.h"
#include <algorithm>
#include <cstdlib>
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

namespace tovrina::group {

using Group = TovTypedGroup<TovBasic>;

Group* (*Group::resolveSpriteGroup)(TovBasic*) = nullptr;

Group::TovTypedGroup(int maxSize) : TovBasic() {
    members = std::make_shared<TovMemberList>();
    set_maxSize(std::abs(maxSize));
    // resolveGroup casts to a group on the strength of this tag alone.
    tovrinaType = GROUP;
}

int Group::indexOf(const TovBasic* member) const {
    if (!members || !member) return -1;
    for (size_t i = 0; i < members->size(); ++i)
        if ((*members)[i].get() == member) return static_cast<int>(i);
    return -1;
}

// Returns the member even when it was not stored, because it is already held or the group is full,
// so the result does not prove membership.
Group::BasicPtr Group::add(BasicPtr member) {
    if (!member || !members) return member;
    if (indexOf(member.get()) >= 0) return member;
    // Empty slots are tried before the size limit: with maxSize 3, length 3 and slot 1 empty, the
    // member goes into slot 1 and length stays 3.
    int index = getFirstNull();
    if (index != -1) {
        (*members)[index] = member;
        return member;
    }
    if (maxSize > 0 && length >= maxSize) return member;
    members->push_back(member);
    length++;
    return member;
}

// Fills the slot at the position if it is empty, otherwise shifts it and the later ones up by one.
// Empty slots elsewhere are not used, so a full group accepts a member only when the target slot
// itself is empty. A position past the end appends.
Group::BasicPtr Group::insert(int position, BasicPtr member) {
    if (!member || !members) return member;
    if (indexOf(member.get()) >= 0) return member;
    if (position < 0) position = 0;
    if (position < length && !slot(position)) {
        (*members)[position] = member;
        return member;
    }
    if (maxSize > 0 && length >= maxSize) return member;
    if (position >= static_cast<int>(members->size())) members->push_back(member);
    else members->insert(members->begin() + position, member);
    length++;
    return member;
}

// Without splice the other members keep their indices and length stays the same. With it they move
// down, so splicing slot 2 while a walk stands there makes the walk pass over the member that was
// in slot 3.
Group::BasicPtr Group::remove(const BasicPtr& member, bool splice) {
    int index = indexOf(member.get());
    if (index < 0) return nullptr;
    if (splice) {
        members->erase(members->begin() + index);
        length--;
    } else {
        (*members)[index] = nullptr;
    }
    return member;
}

// The new member takes the old one's place, so order and length hold; a null one leaves the slot
// empty.
Group::BasicPtr Group::replace(const BasicPtr& oldMember, BasicPtr newMember) {
    int index = indexOf(oldMember.get());
    if (index < 0) return nullptr;
    (*members)[index] = newMember;
    return newMember;
}

// Members are let go of here, not destroyed.
void Group::clear() {
    length = 0;
    if (members) members->clear();
}

// A limited group is filled first and then reused in rotation, whether or not the member still
// exists: with maxSize 3, the first three calls on an empty group make members and the next four
// return slots 0, 1, 2, 0. An unlimited group reuses only what `available` finds and otherwise
// grows. Newly made members are not revived.
Group::BasicPtr Group::recycleWith(const std::function<BasicPtr()>& create, const std::function<BasicPtr()>& available,
                                   bool revive) {
    if (maxSize > 0) {
        if (length < maxSize) {
            BasicPtr made = create();
            if (made) add(made);
            return made;
        }
        int index = _marker++;
        if (_marker >= maxSize) _marker = 0;
        BasicPtr member = slot(index);
        if (!member) {
            // A member was removed without splicing: its slot gets a new one rather than nothing.
            member = create();
            if (member && members && index < static_cast<int>(members->size()) && indexOf(member.get()) < 0)
                (*members)[index] = member;
            return member;
        }
        if (revive) member->revive();
        return member;
    }
    if (BasicPtr member = available()) {
        if (revive) member->revive();
        return member;
    }
    BasicPtr made = create();
    if (made) add(made);
    return made;
}

Group::BasicPtr Group::recycle(const Factory& factory, bool force, bool revive) {
    return recycleWith([&]() -> BasicPtr { return factory ? factory() : nullptr; },
                       [&]() -> BasicPtr { return getFirstAvailable(force); }, revive);
}

Group::BasicPtr Group::recycleCreateObject(const Factory& factory) {
    if (!factory) return nullptr;
    BasicPtr made = factory();
    add(made);
    return made;
}

int Group::getFirstNull() const {
    for (int i = 0; i < length; ++i)
        if (members && i < static_cast<int>(members->size()) && !(*members)[i]) return i;
    return -1;
}

Group::BasicPtr Group::getFirstExisting() const {
    for (int i = 0; i < length; ++i)
        if (auto m = slot(i); m && m->exists) return m;
    return nullptr;
}

Group::BasicPtr Group::getFirstAlive() const {
    for (int i = 0; i < length; ++i)
        if (auto m = slot(i); m && m->exists && m->alive) return m;
    return nullptr;
}

// Looks at alive only, so it can return a member that still exists, which getFirstAvailable would
// pass over.
Group::BasicPtr Group::getFirstDead() const {
    for (int i = 0; i < length; ++i)
        if (auto m = slot(i); m && !m->alive) return m;
    return nullptr;
}

Group::BasicPtr Group::getFirstAvailable(bool force) const {
    // Without a class to compare names with, a forced search matches nothing.
    if (force) return nullptr;
    for (int i = 0; i < length; ++i)
        if (auto m = slot(i); m && !m->exists) return m;
    return nullptr;
}

// Gives -1 when there is no member at all and 0 when there are members but none is living: two
// empty slots give -1, one killed member gives 0.
int Group::countLiving() const {
    int count = -1;
    for (int i = 0; i < length; ++i) {
        auto m = slot(i);
        if (!m) continue;
        if (count < 0) count = 0;
        if (m->exists && m->alive) count++;
    }
    return count;
}

// Uses -1 as countLiving does. A member that is alive but does not exist is in neither count.
int Group::countDead() const {
    int count = -1;
    for (int i = 0; i < length; ++i) {
        auto m = slot(i);
        if (!m) continue;
        if (count < 0) count = 0;
        if (!m->alive) count++;
    }
    return count;
}

Group::BasicPtr Group::getRandom(int startIndex, int endIndex) const {
    if (startIndex < 0) startIndex = 0;
    if (endIndex <= 0) endIndex = length;
    if (!members || !TovG::random) return nullptr;
    return TovG::random->getObject(*members, nullptr, startIndex, endIndex);
}

// A nested group's members are handled before the group itself is given to `action`. Recursion
// happens only below selected members, so forEachAlive does not reach living members inside a dead
// group.
void Group::walk(const std::function<bool(TovBasic&)>& select, const Action& action, bool recurse) {
    for (int i = 0; i < length; ++i) {
        BasicPtr m = slot(i);  // held, so that an action removing it does not free it mid-call
        if (!m || !select(*m)) continue;
        if (recurse)
            if (Group* g = resolveGroup(m.get())) g->walk(select, action, recurse);
        action(m);
    }
}

void Group::forEach(const Action& action, bool recurse) {
    walk([](TovBasic&) { return true; }, action, recurse);
}

void Group::forEachAlive(const Action& action, bool recurse) {
    walk([](TovBasic& m) { return m.exists && m.alive; }, action, recurse);
}

void Group::forEachDead(const Action& action, bool recurse) {
    walk([](TovBasic& m) { return !m.alive; }, action, recurse);
}

void Group::forEachExists(const Action& action, bool recurse) {
    walk([](TovBasic& m) { return m.exists; }, action, recurse);
}

void Group::sort(const std::function<int(int, const BasicPtr&, const BasicPtr&)>& compare, int order) {
    if (!members) return;
    // The sort is stable, which is what keeps members that compare as 0 in their order. `compare`
    // must rank consistently, empty slots included, as the standard sort requires.
    std::stable_sort(members->begin(), members->end(),
                     [&](const BasicPtr& a, const BasicPtr& b) { return compare(order, a, b) < 0; });
}

void Group::destroy() {
    TovBasic::destroy();
    if (!members) return;
    // This second reference keeps the list valid for the loop even if a member's destroy makes the
    // group drop its own.
    auto list = members;
    for (int i = 0; i < length && i < static_cast<int>(list->size()); ++i) {
        BasicPtr m = (*list)[i];
        if (m) m->destroy();
    }
    members = nullptr;
}

// Members go before the group itself, and those that already do not exist are skipped.
void Group::kill() {
    for (int i = 0; i < length; ++i)
        if (BasicPtr m = slot(i); m && m->exists) m->kill();
    TovBasic::kill();
}

void Group::revive() {
    for (int i = 0; i < length; ++i)
        if (BasicPtr m = slot(i); m && !m->exists) m->revive();
    TovBasic::revive();
}

void Group::update(double elapsed) {
    for (int i = 0; i < length; ++i) {
        // A member's update may shrink or drop the list, so the bounds are checked again at each
        // index.
        if (!members || i >= static_cast<int>(members->size())) break;
        TovBasic* m = (*members)[i].get();
        if (m && m->exists && m->active) {
            // Keeps the member alive until its update returns, even if it removes itself from the
            // group.
            BasicPtr hold = (*members)[i];
            m->update(elapsed);
        }
    }
}

void Group::draw() {
    for (int i = 0; i < length; ++i) {
        if (!members || i >= static_cast<int>(members->size())) break;
        TovBasic* m = (*members)[i].get();
        if (m && m->exists && m->visible) {
            BasicPtr hold = (*members)[i];
            m->draw();
        }
    }
}

// Shrinking destroys the members past the limit and cuts their slots: length 5 with size 3
// destroys slots 3 and 4. A negative size counts as its absolute value.
int Group::set_maxSize(int size) {
    maxSize = std::abs(size);
    // The rotation in recycleWith uses this as an index below maxSize; for an unlimited group it
    // always becomes 0.
    if (_marker >= maxSize) _marker = 0;
    if (maxSize == 0 || !members || maxSize >= length) return maxSize;
    auto list = members;
    for (int i = maxSize; i < length && i < static_cast<int>(list->size()); ++i)
        if (BasicPtr m = (*list)[i]) m->destroy();
    if (static_cast<int>(list->size()) > maxSize) list->resize(maxSize);
    length = static_cast<int>(list->size());
    return maxSize;
}

Group* Group::resolveGroup(TovBasic* basic) {
    if (!basic) return nullptr;
    if (basic->tovrinaType == GROUP) return static_cast<Group*>(basic);
    // A sprite group is reached through the installed hook rather than a cast. Until the hook is
    // set it resolves to null, and walk then treats it as a plain member.
    if (basic->tovrinaType == SPRITEGROUP && resolveSpriteGroup) return resolveSpriteGroup(basic);
    return nullptr;
}

bool Group::overlaps(const OverlapCallback& callback, Group* group, double x, double y, bool inScreenSpace,
                     const std::shared_ptr<TovCamera>& camera) {
    if (!group) return false;
    // The count is fixed up front, so members appended by a callback are not tested; if the group
    // shrinks, slot returns null for the indices that are gone.
    int count = group->length;
    for (int i = 0; i < count; ++i) {
        BasicPtr m = group->slot(i);
        if (m && callback(m, x, y, inScreenSpace, camera)) return true;
    }
    return false;
}

}  // namespace tovrina::group

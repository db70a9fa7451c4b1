#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "tovrina/util/ITovPool.h"

namespace tovrina::util {

// A last-in first-out pool of reusable objects. The pool owns the available objects through
// shared_ptr; whoever takes one owns it (shares it) until it is handed back. `get` leaves the slot
// it hands out as it is, so entries at `_count` and beyond are stale references to objects in use
// elsewhere; they are overwritten by later puts. See docs/math.md for the ownership rule.
template <class T>
class TovPool : public ITovPool<T> {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    std::vector<std::shared_ptr<T>> _pool;
    // How new elements are made: every constructor argument at its default.
    Factory _class;
    int32_t _count = 0;

    TovPool() : _class([] { return std::make_shared<T>(); }) {}
    explicit TovPool(Factory factory) : _class(std::move(factory)) {}

    int32_t get_length() const { return _count; }

    // An available object, or a new one (not recorded in the pool) when none is available.
    std::shared_ptr<T> get() {
        if (_count == 0) return _class();
        --_count;
        return _pool[static_cast<size_t>(_count)];
    }

    // Guarded return: an object already among the available ones is left alone (not destroyed
    // again); one found only in the stale zone, or not at all, is destroyed and stored.
    void put(const std::shared_ptr<T>& obj) {
        if (!obj) return;
        for (size_t i = 0; i < _pool.size(); ++i) {
            if (_pool[i] == obj) {
                if (static_cast<int32_t>(i) < _count) return;
                break;
            }
        }
        store(obj);
    }

    // Unguarded return: the pooled classes test their own `_inPool` flag before calling it.
    void putUnsafe(const std::shared_ptr<T>& obj) {
        if (!obj) return;
        store(obj);
    }

    void preAllocate(int32_t count) override {
        for (int32_t i = 0; i < count; ++i) {
            size_t index = static_cast<size_t>(_count);
            ++_count;
            place(index, _class());
        }
    }

    // Empties the pool and gives back the old storage untouched, stale entries included.
    std::vector<std::shared_ptr<T>> clear() override {
        _count = 0;
        std::vector<std::shared_ptr<T>> old;
        old.swap(_pool);
        return old;
    }

    // The static `get` of the classes that keep their own `_inPool` flag (points, rectangles,
    // vectors): an object from the pool, given its values by its own `set`, marked as in use.
    template <class... Values>
    std::shared_ptr<T> getFlagged(Values... values) {
        std::shared_ptr<T> obj = get();
        obj->set(values...);
        obj->_inPool = false;
        return obj;
    }

    // The `put` of those classes: nothing when the object is already in the pool; otherwise it is
    // marked (and its `_weak` flag cleared when asked) before the unguarded return. An object that
    // no shared_ptr owns (a plain member or a stack value) is never pooled.
    template <class Obj>
    void putFlagged(Obj& obj, bool clearWeak = true) {
        if (obj._inPool) return;
        auto self = obj.weak_from_this().lock();
        if (!self) return;
        if (clearWeak) obj._weak = false;
        obj._inPool = true;
        putUnsafe(std::static_pointer_cast<T>(self));
    }

private:
    void store(const std::shared_ptr<T>& obj) {
        obj->destroy();
        size_t index = static_cast<size_t>(_count);
        place(index, obj);
        ++_count;
    }

    void place(size_t index, std::shared_ptr<T> obj) {
        if (index == _pool.size()) {
            _pool.push_back(std::move(obj));
        } else {
            _pool[index] = std::move(obj);
        }
    }
};

}  // namespace tovrina::util

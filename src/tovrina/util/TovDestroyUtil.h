#pragma once

#include <cstddef>

namespace tovrina::util {

// Null-safe tear-down. Each operation returns null, so that `field = TovDestroyUtil::destroy(field);`
// releases and clears a reference in one statement. The operations are templates over the holder
// (raw pointer, shared_ptr) so that they serve every class with the named member function.
class TovDestroyUtil {
public:
    template <class P>
    static std::nullptr_t destroy(const P& obj) {
        if (obj) obj->destroy();
        return nullptr;
    }

    // `destroy()` on each non-null element, the length read anew before each one (a destroy may
    // change the array), then the same array is emptied. Takes the array itself or a pointer-like
    // holder of it (a null holder is ignored).
    template <class A>
    static std::nullptr_t destroyArray(A&& array) {
        eachThenClear(array, [](auto& element) { element->destroy(); });
        return nullptr;
    }

    template <class P>
    static std::nullptr_t put(const P& obj) {
        if (obj) obj->put();
        return nullptr;
    }

    // As destroyArray, with `put()`.
    template <class A>
    static std::nullptr_t putArray(A&& array) {
        eachThenClear(array, [](auto& element) { element->put(); });
        return nullptr;
    }

    template <class P>
    static std::nullptr_t dispose(const P& bitmap) {
        if (bitmap) bitmap->dispose();
        return nullptr;
    }

    // Keeps the bitmap when its size is exactly (width, height); otherwise disposes it and gives null.
    template <class P>
    static P disposeIfNotEqual(const P& bitmap, double width, double height) {
        if (!bitmap) return nullptr;
        if (static_cast<double>(widthOf(bitmap)) != width || static_cast<double>(heightOf(bitmap)) != height) {
            bitmap->dispose();
            return nullptr;
        }
        return bitmap;
    }

    // Removes a direct child only: `contains` also holds for deeper descendants, whose removal the
    // container's removeChild refuses.
    template <class PP, class PC>
    static std::nullptr_t removeChild(const PP& parent, const PC& child) {
        if (parent && child && parent->contains(child)) parent->removeChild(child);
        return nullptr;
    }

private:
    template <class A, class Op>
    static void eachThenClear(A& array, Op op) {
        if constexpr (requires {
                          array->size();
                          array->clear();
                      }) {
            if (array) eachThenClear(*array, op);
        } else {
            for (size_t i = 0; i < array.size(); ++i) {
                auto element = array[i];  // a copy: the operation may reshape the array
                if (element) op(element);
            }
            array.clear();
        }
    }
    template <class P>
    static auto widthOf(const P& b) {
        if constexpr (requires { b->get_width(); }) {
            return b->get_width();
        } else {
            return b->width;
        }
    }
    template <class P>
    static auto heightOf(const P& b) {
        if constexpr (requires { b->get_height(); }) {
            return b->get_height();
        } else {
            return b->height;
        }
    }
};

}  // namespace tovrina::util

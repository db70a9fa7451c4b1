#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tovrina::util {

// The interface of a pool of T: fill it in advance, or empty it and take back its storage.
template <class T>
class ITovPool {
public:
    virtual ~ITovPool() = default;
    virtual void preAllocate(int32_t count) = 0;
    virtual std::vector<std::shared_ptr<T>> clear() = 0;
};

}  // namespace tovrina::util

#pragma once

namespace tovrina::util {

// Anything that holds references or resources it must release when its owner is done with it.
class ITovDestroyable {
public:
    virtual ~ITovDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace tovrina::util

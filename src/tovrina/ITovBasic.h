#pragma once
#include <string>

namespace tovrina {

// The members of TovBasic as a declared type; no class implements it and nothing tests against it.
class ITovBasic {
public:
    virtual ~ITovBasic() = default;
    int ID = -1;
    bool active = true;
    bool visible = true;
    bool alive = true;
    bool exists = true;
    virtual bool set_active(bool value) = 0;
    virtual bool set_visible(bool value) = 0;
    virtual bool set_alive(bool value) = 0;
    virtual bool set_exists(bool value) = 0;
    virtual void draw() = 0;
    virtual void update(double elapsed) = 0;
    virtual void destroy() = 0;
    virtual void kill() = 0;
    virtual void revive() = 0;
    virtual std::string toString() const = 0;
};

}  // namespace tovrina

#pragma once
#include <memory>
#include <string>
#include <vector>
#include "tovrina/util/ITovDestroyable.h"

namespace tovrina {

class TovCamera;
using TovCameraList = std::vector<std::shared_ptr<TovCamera>>;

// Root of everything a state holds and the engine updates or draws.
// Kind codes in `tovrinaType`: 0 plain, 1 object, 2 group, 3 tile map, 4 sprite group.
class TovBasic : public util::ITovDestroyable, public std::enable_shared_from_this<TovBasic> {
public:
    static constexpr int NONE = 0;
    static constexpr int OBJECT = 1;
    static constexpr int GROUP = 2;
    static constexpr int TILEMAP = 3;
    static constexpr int SPRITEGROUP = 4;
    // Tweens find ID and the four flags by name (runtime::FieldRegistry); the flags are not numeric.
    using FieldClass = TovBasic;

    TovBasic();
    TovBasic(const TovBasic&) = delete;
    TovBasic& operator=(const TovBasic&) = delete;
    ~TovBasic() override = default;

    int ID = -1;
    // Read freely; write through the setters so that subclasses see the change.
    bool active = true;
    bool visible = true;
    bool alive = true;
    bool exists = true;
    // Set once by each kind's constructor; read-only for users.
    int tovrinaType = NONE;
    // The object's own camera list; null stands for the default cameras.
    std::shared_ptr<TovCameraList> _cameras;

    void destroy() override;
    virtual void kill();
    virtual void revive();
    virtual void update(double elapsed);
    virtual void draw();
    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);
    virtual std::shared_ptr<TovCameraList> set_cameras(std::shared_ptr<TovCameraList> value);

    std::shared_ptr<TovCameraList> get_cameras() const;
    std::shared_ptr<TovCamera> get_camera() const;
    std::shared_ptr<TovCamera> set_camera(std::shared_ptr<TovCamera> value);

    virtual std::string toString() const;
};

}  // namespace tovrina

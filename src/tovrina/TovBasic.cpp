/*
 * Supplies the default life cycle and camera lookup that engine objects inherit. Both kill() and
 * destroy() work through the virtual flag setters, so subclasses can react, and revive() undoes
 * kill(). An object without its own camera list falls back to TovCamera::defaultCameras at each
 * lookup, so a later change of the defaults reaches it.
 */
#include "tovrina/TovBasic.h"
#include "tovrina/TovCamera.h"

#include <limits>

#include "runtime/FieldRegistry.h"

namespace tovrina {

namespace {

// The flags go through their setters, so a subclass sees the change.
template <bool (TovBasic::*setter)(bool)>
void setFlag(TovBasic& b, double v) {
    (b.*setter)(v != 0);
}

bool registerFields() {
    // Reading a flag by name yields NaN, which marks it as not numeric; writing still works, with
    // any nonzero value meaning true.
    auto notNumeric = [](TovBasic&) { return std::numeric_limits<double>::quiet_NaN(); };
    runtime::FieldRegistry::add<TovBasic>()
        .field("ID", &TovBasic::ID)
        .accessor("active", notNumeric, setFlag<&TovBasic::set_active>)
        .accessor("visible", notNumeric, setFlag<&TovBasic::set_visible>)
        .accessor("alive", notNumeric, setFlag<&TovBasic::set_alive>)
        .accessor("exists", notNumeric, setFlag<&TovBasic::set_exists>);
    return true;
}

}  // namespace

TovBasic::TovBasic() {
    // The static local makes registration run once, when the first object is constructed.
    static const bool fieldsRegistered = registerFields();
    (void)fieldsRegistered;
}

void TovBasic::destroy() {
    set_exists(false);
    _cameras = nullptr;
}

void TovBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void TovBasic::revive() {
    set_alive(true);
    set_exists(true);
}

void TovBasic::update(double) {}

void TovBasic::draw() {}

bool TovBasic::set_visible(bool value) { return visible = value; }
bool TovBasic::set_active(bool value) { return active = value; }
bool TovBasic::set_exists(bool value) { return exists = value; }
bool TovBasic::set_alive(bool value) { return alive = value; }

std::shared_ptr<TovCameraList> TovBasic::set_cameras(std::shared_ptr<TovCameraList> value) {
    _cameras = value;
    return value;
}

std::shared_ptr<TovCameraList> TovBasic::get_cameras() const { return _cameras ? _cameras : TovCamera::defaultCameras; }

// An own list that is empty also falls back to the defaults here, whereas get_cameras() returns
// that empty list.
std::shared_ptr<TovCamera> TovBasic::get_camera() const {
    if (_cameras && !_cameras->empty()) return (*_cameras)[0];
    const auto& defaults = TovCamera::defaultCameras;
    return defaults && !defaults->empty() ? (*defaults)[0] : nullptr;
}

// Only the first entry is replaced. The list may be shared with whoever passed it to
// set_cameras(), and they see the change too.
std::shared_ptr<TovCamera> TovBasic::set_camera(std::shared_ptr<TovCamera> value) {
    if (!_cameras) _cameras = std::make_shared<TovCameraList>(TovCameraList{value});
    else if (_cameras->empty()) _cameras->push_back(value);
    else (*_cameras)[0] = value;
    return value;
}

std::string TovBasic::toString() const {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string("(active: ") + b(active) + " | visible: " + b(visible) + " | alive: " + b(alive) +
           " | exists: " + b(exists) + ")";
}

}  // namespace tovrina

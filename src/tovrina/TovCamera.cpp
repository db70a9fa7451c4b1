#include "tovrina/TovCamera.h"

namespace tovrina {

std::shared_ptr<TovCameraList> TovCamera::defaultCameras = std::make_shared<TovCameraList>();
double TovCamera::defaultZoom = 1.0;

}  // namespace tovrina

/*
 * Forwards each read and the colour assignment to the owning display object and keeps no copy. The
 * owner is a raw pointer, so it must outlive this view.
 */
#include "platform/display/Transform.h"

#include "platform/display/DisplayObject.h"

namespace platform::display {

geom::ColorTransform Transform::get_colorTransform() const { return owner_->colorTransform(); }
void Transform::set_colorTransform(const geom::ColorTransform& ct) { owner_->setColorTransform(ct); }
geom::Matrix Transform::get_matrix() const { return owner_->localMatrix(); }
geom::Matrix Transform::get_concatenatedMatrix() const { return owner_->concatenatedMatrix(); }

}  // namespace platform::display

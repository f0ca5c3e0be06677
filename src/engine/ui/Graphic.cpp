/*
 * Registers a graphic's colour and raycast flag as its named data fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
}
}  // namespace engine

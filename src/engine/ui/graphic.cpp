/*
 * Binds the template fields of graphics and canvas groups and registers the component types;
 * HitArea has no Describe of its own and inherits the one of Graphic.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/fields.h"

namespace engine {

void Graphic::Describe(Fields& fields) {
    Drawable::Describe(fields);
    fields.Add("RaycastTarget", &Graphic::RaycastTarget);
}

void CanvasGroup::Describe(Fields& fields) {
    fields.Add("Alpha", &CanvasGroup::Alpha).Add("Interactable", &CanvasGroup::Interactable);
    fields.Add("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
}

ENGINE_COMPONENT(HitArea);
ENGINE_COMPONENT(CanvasGroup);
ENGINE_COMPONENT(RectClip);

}  // namespace engine

/*
 * Registers each engine type under the name that content uses for it, once per run. The names are
 * plain strings matched against data, so renaming a class here does not require changing its
 * string, while changing the string breaks content that still uses the old one. A new type needs
 * both its header above and a line in the list.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterEngineTypes() {
    // The initializer of a local static runs on the first call only, and other threads calling
    // meanwhile wait for it to finish. Nothing called from inside it may call RegisterEngineTypes
    // again, since re-entering the initialization is undefined behaviour.
    static const bool registered = [] {
        RegisterType<Animator>("Animator");
        RegisterType<AnimatorState>("AnimatorState");
        RegisterType<AudioSource>("AudioSource");
        RegisterType<BoxCollider2D>("BoxCollider2D");
        RegisterType<Button>("Button");
        RegisterType<Camera>("Camera");
        RegisterType<Canvas>("Canvas");
        RegisterType<CanvasGroup>("CanvasGroup");
        RegisterType<CircleCollider2D>("CircleCollider2D");
        RegisterType<Collider2D>("Collider2D");
        RegisterType<Graphic>("Graphic");
        RegisterType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        RegisterType<Image>("Image");
        RegisterType<InputField>("InputField");
        RegisterType<ParticleSystem>("ParticleSystem");
        RegisterType<RectOffset>("RectOffset");
        RegisterType<RectTransform>("RectTransform");
        RegisterType<ScrollRect>("ScrollRect");
        RegisterType<Selectable>("Selectable");
        RegisterType<Slider>("Slider");
        RegisterType<SpriteRenderer>("SpriteRenderer");
        RegisterType<Text>("Text");
        RegisterType<Toggle>("Toggle");
        RegisterType<TweenAnimation>("TweenAnimation");
        // The value itself carries no meaning; it only gives the static something to hold.
        return true;
    }();
    (void)registered;
}

}  // namespace engine

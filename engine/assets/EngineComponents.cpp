/*
 * Binds JSON keys to members of the engine's component classes, with one function per module, run
 * together by RegisterEngineComponents. Plain values are bound by member pointer, while a
 * controller or clip is a name that has to be loaded, so those two use a hook that reads the raw
 * JSON and reports through the DecodeContext. Until this has run, looking these components up by
 * name finds nothing.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/RecordRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/WidgetComponents.h"

namespace engine {

namespace {
void RegisterRenderComponents() {
    // Records are found by type when a value is decoded; an unregistered one makes the decode
    // fail. An enum such as kind takes a listed name or an integer, and the integer is checked
    // against the underlying type's range, not against this list.
    RecordRegistry::Register<MaterialSpec>("MaterialSpec")
        .Field("kind", &MaterialSpec::kind,
               {{"DEFAULT", MaterialSpec::DEFAULT},
                {"OUTLINE", MaterialSpec::OUTLINE},
                {"DEAD_TINT", MaterialSpec::DEAD_TINT},
                {"HSV", MaterialSpec::HSV}})
        .Field("outlineColor", &MaterialSpec::outlineColor)
        .Field("outlineWidth", &MaterialSpec::outlineWidth)
        .Field("hue", &MaterialSpec::hue)
        .Field("saturation", &MaterialSpec::saturation)
        .Field("value", &MaterialSpec::value);
    // The last three members are named through Renderer, so the casts turn their pointers into
    // SpriteRenderer member pointers, the class this builder is for.
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("material", &SpriteRenderer::material)
        .Field("sortingLayerName", static_cast<std::string SpriteRenderer::*>(&Renderer::sortingLayerName))
        .Field("sortingOrder", static_cast<int SpriteRenderer::*>(&Renderer::sortingOrder))
        .Field("blend", static_cast<BlendMode SpriteRenderer::*>(&Renderer::blend),
               {{"ALPHA", BlendMode::ALPHA}, {"ADDITIVE", BlendMode::ADDITIVE}});
    // The string is only asserted against the type's own name. The entry is filed under
    // TypeNameOf<Camera>(), so renaming the class changes the name templates must use.
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearWithBackground", &Camera::clearWithBackground);
}

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset)
        .Field("isTrigger", &BoxCollider2D::isTrigger);
}

void RegisterAnimComponents() {
    // "controller" names an animation set loaded from "Animator/<name>".
    ComponentRegistry::Register<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Deserialize([](Animator& a, const nlohmann::json& j, DecodeContext& ctx) {
            // The key is optional, and without it the animator is left as it is. An explicit null
            // is not a string and fails.
            auto it = j.find("controller");
            if (it == j.end()) return true;
            if (!it->is_string()) return ctx.Expected("a controller name", *it);
            auto controller = AnimatorController::Load(it->get<std::string>());
            if (!controller) return ctx.Fail("no animation set 'Animator/" + it->get<std::string>() + "'");
            a.SetRuntimeAnimatorController(controller);
            return true;
        });
}

void RegisterAudioComponents() {
    // "clip" is an audio asset path.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Deserialize([](AudioSource& s, const nlohmann::json& j, DecodeContext& ctx) {
            auto it = j.find("clip");
            if (it == j.end()) return true;
            if (!it->is_string()) return ctx.Expected("an audio asset path", *it);
            // Assigned before the test, so after a failed load the source holds no clip and the
            // whole decode reports the missing name.
            s.clip = AudioClip::Load(it->get<std::string>());
            if (!s.clip) return ctx.Fail("no audio clip '" + it->get<std::string>() + "'");
            return true;
        });
}
} // namespace

void RegisterEngineComponents() {
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterAudioComponents();
    RegisterWidgetComponents();
}

} // namespace engine

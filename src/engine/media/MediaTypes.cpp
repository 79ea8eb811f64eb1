/*
 * Enters the media components into the type registry by name, together with the base classes and
 * the methods that can be reached by name, and then tries to hook the media systems into the
 * current engine. The engine's own types are registered first. InstallMediaSystems does the
 * hooking step alone and reports whether it worked.
 */
#include "engine/media/MediaTypes.h"

#include "engine/TypeRegistry.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Button.h"
#include "engine/media/Camera.h"
#include "engine/media/Canvas.h"
#include "engine/media/Collider.h"
#include "engine/media/EventSystem.h"
#include "engine/media/Graphic.h"
#include "engine/media/Image.h"
#include "engine/media/MediaRuntime.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Shapeable.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/Text.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

void RegisterMediaTypes() {
    RegisterEngineTypes();
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Graphic>("Graphic");
    // Base states the C++ parent to the registry, which is given here explicitly for each derived
    // component.
    TypeRegistry::Register<Image>("Image").Base<Graphic>();
    TypeRegistry::Register<Text>("Text").Base<Graphic>();
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<EventSystem>("EventSystem");
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<Shapeable>("Shapeable");
    TypeRegistry::Register<Collider2D>("Collider2D");
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>();
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D").Base<Collider2D>();
    TypeRegistry::Register<Collider>("Collider");
    TypeRegistry::Register<BoxCollider>("BoxCollider").Base<Collider>();
    TypeRegistry::Register<SphereCollider>("SphereCollider").Base<Collider>();
    TypeRegistry::Register<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    TypeRegistry::Register<VideoPlayer>("VideoPlayer")
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop)
        .Method("Prepare", &VideoPlayer::Prepare);
    // Play is overloaded on this class, so the cast picks the version without arguments; the bare
    // member address would be ambiguous.
    TypeRegistry::Register<PlayableDirector>("PlayableDirector")
        .Method("Play", static_cast<void (PlayableDirector::*)()>(&PlayableDirector::Play))
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Resume", &PlayableDirector::Resume)
        .Method("Stop", &PlayableDirector::Stop);
    // The result is dropped on purpose: without an engine the types are still registered, and the
    // hooks can be added by a later EnsureInstalled call.
    detail::MediaRuntime::Get().EnsureInstalled();
}

bool InstallMediaSystems() { return detail::MediaRuntime::Get().EnsureInstalled(); }

}  // namespace engine

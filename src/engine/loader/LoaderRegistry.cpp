#include "engine/loader/LoaderRegistry.h"

#include "engine/media/Animator.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Button.h"
#include "engine/media/Camera.h"
#include "engine/media/Canvas.h"
#include "engine/media/Collider.h"
#include "engine/media/EventSystem.h"
#include "engine/media/Font.h"
#include "engine/media/Image.h"
#include "engine/media/Material.h"
#include "engine/media/MediaTypes.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/Text.h"
#include "engine/media/Texture.h"
#include "engine/media/TimelineAsset.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"

namespace engine::loader {

namespace {

// Kinds made from media files: named in messages, never written as resources.
template <class T>
void RegisterFileKind(std::string name) {
    AssetKind kind;
    kind.name = std::move(name);
    kind.type = std::type_index(typeid(T));
    TypeTables::AddAssetKind(std::move(kind));
}

}  // namespace

void RegisterLoaderTypes() {
    RegisterEngineTypes();
    // Media registers its types (with their methods) first; the loader adds its readers.
    RegisterMediaTypes();
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Image>("Image");
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RegisterComponent<EventSystem>("EventSystem");
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<BoxCollider2D>("BoxCollider2D");
    RegisterComponent<CircleCollider2D>("CircleCollider2D");
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<Animator>("Animator");
    RegisterComponent<VideoPlayer>("VideoPlayer").Summary("Plays a VideoClip into a picture of its own.");
    RegisterComponent<PlayableDirector>("PlayableDirector")
        .Summary("Plays a TimelineAsset on game time; bindings are per output track.");
    RegisterFileKind<Texture>("Texture");
    RegisterFileKind<Sprite>("Sprite");
    RegisterFileKind<Font>("Font");
    RegisterFileKind<AudioClip>("AudioClip");
    RegisterAssetKind<AudioMixer>("AudioMixer");
    RegisterAssetKind<AudioMixerSnapshot>("AudioMixerSnapshot");
    RegisterAssetKind<VideoClip>("VideoClip").Summary("A video by its length, frame rate and size.");
    RegisterAssetKind<TimelineAsset>("TimelineAsset")
        .Summary("Output tracks of clips over time, mixed per track type.");
    RegisterAssetKind<Material>("Material").Summary("A tint that sprite renderers multiply into their colour.");
    SetCopiedComponentHook([](Component& copy, const CloneMap& map) { RemapReferences(copy, map); });
}

}  // namespace engine::loader

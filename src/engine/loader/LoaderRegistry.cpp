/*
 * Fills the loader's type tables with the engine's and media's own types, so that design data and
 * messages can name them. Components and the asset kinds written as JSON go through the
 * registration templates, which store a reader with each name, while kinds made from media files
 * get a plain entry without one. The entries live in the shared TypeTables, so this has to run at
 * start-up, before a game is loaded. The last step ties reference remapping to the copying of
 * components.
 */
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
void RegisterFileKind(std::string name, std::string summary) {
    // Sets only the name, summary and type. Unlike RegisterAssetKind it gives no create, read,
    // fields or walk, as there is no JSON body to build such an asset from.
    AssetKind kind;
    kind.name = std::move(name);
    kind.summary = std::move(summary);
    kind.type = std::type_index(typeid(T));
    TypeTables::AddAssetKind(std::move(kind));
}

}  // namespace

void RegisterLoaderTypes() {
    RegisterEngineTypes();
    // Media registers its types (with their methods) first; the loader adds its readers.
    RegisterMediaTypes();
    // RegisterComponent refuses a name that clashes with the kernel's table or the loader's own.
    // The registration it returns then has no entry to edit, so the chained Summary does nothing.
    RegisterComponent<Canvas>("Canvas").Summary("The root of a UI tree, drawn over the world in screen space or placed in it.");
    RegisterComponent<RectTransform>("RectTransform").Summary("A UI element's rectangle: anchors, pivot, position and size within its parent.");
    RegisterComponent<Image>("Image").Summary("A UI picture (a sprite, or a fill of its colour), tinted.");
    RegisterComponent<Text>("Text").Summary("A UI text in a font, size, colour and alignment.");
    RegisterComponent<Button>("Button").Summary("A tappable UI element: runs its onClick calls when tapped.");
    RegisterComponent<Camera>("Camera").Summary("Draws the world seen from its object, in an orthographic or perspective projection.");
    RegisterComponent<SpriteRenderer>("SpriteRenderer").Summary("Draws a sprite in the world, tinted, in a sorting layer and order.");
    RegisterComponent<EventSystem>("EventSystem").Summary("Sends the frame's pointer and touch input to the UI element under it.");
    RegisterComponent<AudioSource>("AudioSource").Summary("Plays an audio clip, once or looping, at a volume, through a mixer group.");
    RegisterComponent<BoxCollider2D>("BoxCollider2D").Summary("A 2D box that taps and points hit, and that triggers detect.");
    RegisterComponent<CircleCollider2D>("CircleCollider2D").Summary("A 2D circle that taps and points hit, and that triggers detect.");
    RegisterComponent<BoxCollider>("BoxCollider").Summary("A 3D box that rays and points hit, and that triggers detect.");
    RegisterComponent<SphereCollider>("SphereCollider").Summary("A 3D sphere that rays and points hit, and that triggers detect.");
    RegisterComponent<Animator>("Animator").Summary("Plays animation states with cross-fades, driven by float, int, bool and trigger parameters.");
    RegisterComponent<VideoPlayer>("VideoPlayer").Summary("Plays a VideoClip into a picture of its own.");
    RegisterComponent<PlayableDirector>("PlayableDirector")
        .Summary("Plays a TimelineAsset on game time; bindings are per output track.");
    RegisterFileKind<Texture>("Texture", "An image file (PNG) of the game folder.");
    RegisterFileKind<Sprite>("Sprite", "A picture (or part of one) of the game folder, with its size and pivot.");
    RegisterFileKind<Font>("Font", "A font file of the game folder, for UI texts.");
    RegisterFileKind<AudioClip>("AudioClip", "A sound file (WAV) of the game folder.");
    // From here on the kinds are read from JSON resources. RegisterAssetKind builds a probe of the
    // type and refuses it when KindName() differs from the string, so "AudioMixer" here and
    // AudioMixer::KindName() must change together.
    RegisterAssetKind<AudioMixer>("AudioMixer").Summary("Mixer groups with volumes in dB that sounds play through.");
    RegisterAssetKind<AudioMixerSnapshot>("AudioMixerSnapshot").Summary("Stored volumes for a mixer's groups, blended to over time.");
    RegisterAssetKind<VideoClip>("VideoClip").Summary("A video by its length, frame rate and size.");
    RegisterAssetKind<TimelineAsset>("TimelineAsset")
        .Summary("Output tracks of clips over time, mixed per track type.");
    RegisterAssetKind<Material>("Material").Summary("A tint that sprite renderers multiply into their colour.");
    // A copied component's references into the copied tree must point at the copy, not at the
    // original. The lambda also picks the CloneMap overload, since RemapReferences has two.
    SetCopiedComponentHook([](Component& copy, const CloneMap& map) { RemapReferences(copy, map); });
}

}  // namespace engine::loader

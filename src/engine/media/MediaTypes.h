#pragma once
// Registration of the media component types with the TypeRegistry under their plain names
// ("Canvas", "RectTransform", "Graphic", "Image", "Text", "Button", "Camera", "SpriteRenderer",
// "EventSystem", "AudioSource"). Call once at start-up, like RegisterEngineTypes(). Idempotent.
//
// The media systems (input sampling at the input phase, the UI event system at the UI-events
// phase, the draw list at the render phase) install themselves into an Engine on first use:
// a media component's Awake, Input::SetRawInput, Screen::SetSize, EventSystem::current,
// DrawList::Current, or this function when an Engine exists. InstallMediaSystems() does it
// explicitly.

namespace engine {

void RegisterMediaTypes();
// Idempotent per Engine; false without an Engine.
bool InstallMediaSystems();

}  // namespace engine

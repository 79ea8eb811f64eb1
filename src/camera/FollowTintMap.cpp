/*
 * Tints sprites from a map according to where the object stands. Awake gathers the sprites and
 * picks the map, and LateUpdate then recolours them while there is a map, moving the strength
 * along if a fade is running. The save methods store and restore the choice of map and the
 * strength. The gathered flag guards it all: until it is set, no sprite is touched.
 */
#include "camera/FollowTintMap.h"

#include <algorithm>

#include "camera/TintMap.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/SpriteRenderer.h"
#include "save/Serializer.h"
#include "save/VisibilityData.h"
#include "scenes/SceneSettings.h"

namespace Kelv {

void FollowTintMap::Awake() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Leaving before Gather keeps gathered false, so LateUpdate does nothing for an object created
    // in the loading scene.
    if (settings && settings->IsInLoadingScene()) return;
    Gather();
    targetIntensity = initialIntensity = intensity;
    ResetTintMap();
}

void FollowTintMap::Gather() {
    gathered = true;
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // The list is a snapshot: sprites added below the object afterwards are not coloured until
    // this runs again. Destroyed ones are skipped in EachSprite.
    _spriteRenderers.clear();
    for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        _spriteRenderers.emplace_back(sprite);
}

template <class F>
void FollowTintMap::EachSprite(F&& f) {
    if (affectChildren) {
        for (const engine::Ref<engine::SpriteRenderer>& sprite : _spriteRenderers) {
            if (engine::SpriteRenderer* s = sprite.Get()) f(*s);
        }
        return;
    }
    if (engine::SpriteRenderer* own = _spriteRenderer.Get()) f(*own);
}

void FollowTintMap::ResetTintMap() {
    if (!gathered) return;
    // The component's own map is the fallback when the scene's default is wanted but not found.
    actualTintMap = tintMap.Get();
    if (useDefaultTintMap) {
        if (const SceneSettings* scene = ViriZeredoz::sceneSettings()) {
            TintMap* found = scene->tintMap ? Serializer::returnComponent<TintMap>(scene->tintMap) : nullptr;
            if (found) {
                actualTintMap = found;
            } else {
                KelvDebug::Log(gameObject().GetName() + " cannot find Tint Map to follow!", this);
            }
        }
    }
    // Takes off the previous tint, which would otherwise stay on when the new choice has no map.
    // The alpha in the sprite's colour is kept.
    EachSprite([](engine::SpriteRenderer& sprite) {
        sprite.color = engine::Color(1, 1, 1, sprite.color.a);
        sprite.drawAlpha = 1;
    });
}

void FollowTintMap::SetIntensity(float _targetIntensity, float _fadeTime) {
    targetIntensity = _targetIntensity;
    // A fade starts from the present strength, even in mid-fade. From 0.2 to 1 over 4 seconds,
    // LateUpdate gives 0.2 + 0.8 * 0.25 = 0.4 after 1 second.
    initialIntensity = intensity;
    if (_fadeTime > 0) {
        fadeStartTime = engine::Time::time();
        fadeTime = _fadeTime;
        return;
    }
    intensity = _targetIntensity;
    fadeStartTime = 0;
    fadeTime = _fadeTime;
}

void FollowTintMap::LateUpdate() {
    const TintMap* map = actualTintMap.Get();
    if (!map || !gathered) return;
    const float now = engine::Time::time();
    if (fadeTime > 0) {
        const float t = (now - fadeStartTime) / fadeTime;
        intensity = initialIntensity + (targetIntensity - initialIntensity) * std::clamp(t, 0.0f, 1.0f);
        // Past the end the target is set exactly and fadeTime cleared, so later frames skip this
        // block.
        if (now > fadeStartTime + fadeTime) {
            intensity = targetIntensity;
            fadeStartTime = 0;
            fadeTime = 0;
        }
    }
    const engine::Vector3 at = transform().position();
    const engine::Vector2 p{at.x, at.y};
    const float strength = intensity;
    const float drawAlpha = map->DrawAlpha(p, strength);
    EachSprite([&](engine::SpriteRenderer& sprite) {
        sprite.color = map->GetColorData(p, strength, sprite.color.a);
        sprite.drawAlpha = drawAlpha;
    });
}

VisibilityData& FollowTintMap::SaveData(VisibilityData& record) const {
    record.useDefaultTintMap = useDefaultTintMap;
    const TintMap* followed = tintMap.Get();
    record.tintMapID = !useDefaultTintMap && followed ? Serializer::GetConstantID(&followed->gameObject()) : 0;
    // The target is stored, not the present strength, so a save in mid-fade loads as if the fade
    // had finished.
    record.tintIntensity = targetIntensity;
    return record;
}

void FollowTintMap::LoadData(const VisibilityData& record) {
    useDefaultTintMap = record.useDefaultTintMap;
    if (!useDefaultTintMap && record.tintMapID != 0) {
        if (TintMap* found = Serializer::returnComponent<TintMap>(record.tintMapID)) tintMap = found;
    }
    SetIntensity(record.tintIntensity, 0);
    // Comes last because it reads the map and the default flag restored above.
    ResetTintMap();
}

}  // namespace Kelv

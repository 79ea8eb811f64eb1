#pragma once
// FollowTintMap: colours its object's sprites (with affectChildren, every sprite below too) by a
// tint map at the object's own position, after every frame's updates (ordered after the
// moveables, so a sprite moved this frame is tinted where it now is). The strength (intensity)
// can fade over game time. The sprites' alpha is left to their fades: the map's own alpha only
// scales the drawing.
//
// - The followed map is the scene settings' default map (useDefaultTintMap), else tintMap; a
//   missing default is reported once as information and the sprites stay untinted.
// - Choosing a map (ResetTintMap, also after a load) first resets the sprites to white with
//   their present alpha, so a change of map starts from untinted sprites.
// - A follower made in the loading scene, or one that has not gathered its sprites, does
//   nothing until it has.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Kelv {

class TintMap;
struct VisibilityData;

class FollowTintMap : public engine::Component {
public:
    static constexpr int kExecutionOrder = 200;

    bool useDefaultTintMap = true;
    engine::Ref<TintMap> tintMap;
    float intensity = 1;
    bool affectChildren = false;

    // ---- state ----
    engine::Ref<TintMap> actualTintMap;
    float targetIntensity = 0;
    float initialIntensity = 0;
    float fadeStartTime = 0;
    float fadeTime = 0;

    void Awake() override;
    void LateUpdate() override;

    void ResetTintMap();
    void AfterLoad() { ResetTintMap(); }
    void SetIntensity(float _targetIntensity, float _fadeTime);

    VisibilityData& SaveData(VisibilityData& record) const;
    void LoadData(const VisibilityData& record);

    BOOST_DESCRIBE_CLASS(FollowTintMap, (), (useDefaultTintMap, tintMap, intensity, affectChildren), (), ())

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
    bool gathered = false;

    void Gather();
    template <class F>
    void EachSprite(F&& f);
};

}  // namespace Kelv

/*
 * Shows one texture at a time on a canvas in front of the background camera. Instance finds or
 * builds the canvas object, then sets its layer and camera before returning it. SetTexture and
 * ClearTexture both end in Show, which wraps the texture in a sprite owned here and records which
 * texture is up. That record is what lets a late clear from an earlier background be ignored.
 */
#include "camera/BackgroundImageUI.h"

#include "camera/BackgroundCamera.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

namespace Kelv {

namespace {

engine::Ref<BackgroundImageUI>& KnownImageUI() {
    static auto* known = [] {
        auto* ref = new engine::Ref<BackgroundImageUI>();
        engine::Engine::AddResetHook([ref] { *ref = nullptr; });
        return ref;
    }();
    return *known;
}

// Kept outside the class because there may be no instance to hold the flag when the template
// fails. A reset allows the warning again.
bool& WarnedNoTemplate() {
    static auto* warned = [] {
        auto* flag = new bool(false);
        engine::Engine::AddResetHook([flag] { *flag = false; });
        return flag;
    }();
    return *warned;
}

}  // namespace

BackgroundImageUI::BackgroundImageUI() = default;

// Written out because the unique_ptr member rules out a default copy. The copy takes the three
// set-up fields; the sprite, the shown texture, the cached rectangle and the warning flags start
// fresh, so shaking the copy does not move the source's image through a shared cache.
BackgroundImageUI::BackgroundImageUI(const BackgroundImageUI& other)
    : Component(other), canvas(other.canvas), rawImage(other.rawImage), emptyTexture(other.emptyTexture) {}

BackgroundImageUI::~BackgroundImageUI() = default;

BackgroundImageUI* BackgroundImageUI::Instance() {
    engine::Ref<BackgroundImageUI>& known = KnownImageUI();
    if (!known) known = engine::FindObjectOfType<BackgroundImageUI>();
    // Tried again on each call while there is no instance, so a template that becomes available
    // later is still picked up; just the warning is held to one.
    if (!known) {
        std::string error;
        engine::GameObject* made = engine::Resources::Instantiate(kTemplateName, {}, &error);
        BackgroundImageUI* found = made ? made->GetComponentInChildren<BackgroundImageUI>(true) : nullptr;
        if (!found) {
            if (!WarnedNoTemplate()) {
                KelvDebug::LogWarning(std::string("Cannot show a background: the template '") + kTemplateName +
                                      "' is missing or has no BackgroundImageUI");
            }
            WarnedNoTemplate() = true;
            return nullptr;
        }
        made->SetName(kTemplateName);
        known = found;
    }
    BackgroundImageUI* ui = known.Get();
    ui->CorrectLayer();
    ui->AssignCamera();
    return ui;
}

void BackgroundImageUI::Start() { CorrectLayer(); }

engine::RectTransform* BackgroundImageUI::ImageRect() {
    if (!rawImageRectTransform) {
        if (engine::Image* image = rawImage.Get()) rawImageRectTransform = image->GetComponent<engine::RectTransform>();
    }
    return rawImageRectTransform.Get();
}

void BackgroundImageUI::CorrectLayer() {
    engine::Canvas* own = canvas.Get();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!own || !settings) return;
    const int layer = engine::Layers::NameToLayer(settings->backgroundImageLayer);
    if (layer < 0) {
        if (!warnedLayer) {
            KelvDebug::LogWarning(
                "No '" + settings->backgroundImageLayer + "' layer exists - please define one in the Tags Manager.",
                this);
        }
        warnedLayer = true;
        return;
    }
    own->gameObject().SetLayer(layer);
}

bool BackgroundImageUI::AssignCamera() {
    engine::Canvas* own = canvas.Get();
    if (!own) return false;
    // A camera already set on the canvas is kept, so one assigned in the template is not replaced.
    if (own->worldCamera) return true;
    BackgroundCamera* background = BackgroundCamera::Instance();
    engine::Camera* camera = background ? background->GetCamera() : nullptr;
    if (!camera) {
        if (!warnedCamera) {
            KelvDebug::LogWarning(
                "No 'BackgroundCamera' found - is it present in the scene? If not, drag it in from "
                "/Kelvarium/Prefabs/Automatic.",
                this);
        }
        warnedCamera = true;
        return false;
    }
    own->worldCamera = camera;
    return true;
}

void BackgroundImageUI::Show(engine::Texture* texture) {
    // Recorded even when there is no image, so ClearTexture can still compare against it.
    shown = texture;
    engine::Image* image = rawImage.Get();
    if (!image) return;
    if (!texture) {
        // The image refers to a sprite that picture owns, so it is detached before the sprite is
        // destroyed.
        image->sprite = nullptr;
        picture.reset();
        return;
    }
    picture = engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    image->sprite = picture.get();
}

void BackgroundImageUI::SetTexture(engine::Texture* texture) {
    if (!texture) return;
    AssignCamera();
    if (engine::Canvas* own = canvas.Get()) own->planeDistance = 0.015f;
    Show(texture);
}

void BackgroundImageUI::ClearTexture(engine::Texture* texture) {
    // A null argument skips the comparison and clears whatever is up. If emptyTexture is null too,
    // the image ends up without a sprite.
    if (texture && shown != texture) return;
    Show(emptyTexture);
}

void BackgroundImageUI::SetShakeIntensity(float intensity) {
    engine::RectTransform* rect = ImageRect();
    if (!rect) return;
    engine::Transform& place = rect->transform();
    // Intensity 0.1 gives a scale of 1 + 0.1 / 50 = 1.002 and, below, an offset of up to 2 * 0.1 =
    // 0.2 either way on x and y. Intensity 0 gives scale 1 and the centre position.
    const float scale = 1 + intensity / 50;
    place.SetLocalScale({scale, scale, scale});
    if (intensity == 0) {
        place.SetLocalPosition({0, 0, 0});
        return;
    }
    engine::Random& random = engine::Random::Global();
    const float r1 = random.Range(-intensity, intensity);
    const float r2 = random.Range(-intensity, intensity);
    place.SetLocalPosition({2 * r1, 2 * r2, 0});
}

}  // namespace Kelv

#pragma once
// BackgroundImageUI: the one shared canvas that shows the current background picture, drawn by
// the background camera. Made on first use from the "BackgroundImageUI" template when no active
// one is in the loaded scenes, and kept; every access puts its canvas on the background layer
// and gives it the background camera.
//
// - SetTexture shows a picture (null changes nothing); ClearTexture(t) shows emptyTexture only
//   when t is what is shown (or null), so a background turned off after another took over
//   leaves the canvas alone.
// - SetShakeIntensity jitters and enlarges the picture; 0 puts it back.
// - A missing template, layer or background camera is warned about once and changes nothing.

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Texture;
}  // namespace engine

namespace Kelv {

class BackgroundImageUI : public engine::Component {
public:
    static constexpr const char* kTemplateName = "BackgroundImageUI";

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> rawImage;
    engine::Texture* emptyTexture = nullptr;

    BackgroundImageUI();
    BackgroundImageUI(const BackgroundImageUI& other);
    BackgroundImageUI& operator=(const BackgroundImageUI&) = delete;
    ~BackgroundImageUI() override;

    // Null (with a warning) when there is none and the template is missing.
    static BackgroundImageUI* Instance();

    void SetTexture(engine::Texture* texture);
    void ClearTexture(engine::Texture* texture);
    void SetShakeIntensity(float intensity);
    // The picture shown now (emptyTexture or null when none).
    const engine::Texture* shownTexture() const { return shown; }

    void Start() override;

    BOOST_DESCRIBE_CLASS(BackgroundImageUI, (), (canvas, rawImage, emptyTexture), (), ())

private:
    engine::Ref<engine::RectTransform> rawImageRectTransform;
    std::unique_ptr<engine::Sprite> picture;
    engine::Texture* shown = nullptr;
    bool warnedLayer = false;
    bool warnedCamera = false;

    void CorrectLayer();
    bool AssignCamera();
    void Show(engine::Texture* texture);
    engine::RectTransform* ImageRect();
};

}  // namespace Kelv

/*
 * Turns a sheet texture into the picture an icon shows at this moment, either as a rectangle in
 * sheet fractions, as a cached sprite or drawn straight into a menu. All three paths share one
 * running position, frameIndex, whose whole part is the frame, so an icon asked twice in one game
 * frame advances twice. The frame size is worked out on first use: a negative frameWidth means
 * Reset has yet to run. Sheet fractions count y from the bottom, and PixelRect flips them for
 * drawing and sprite creation.
 */
#include "menus/CursorIconBase.h"

#include <cmath>

#include "core/KelvDebug.h"
#include "engine/Time.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "menus/MenuElement.h"

namespace Kelv {

using engine::Rect;

CursorIconBase::CursorIconBase(const CursorIconBase& other) { Copy(other); }

CursorIconBase& CursorIconBase::operator=(const CursorIconBase& other) {
    if (this != &other) Copy(other);
    return *this;
}

CursorIconBase::CursorIconBase() = default;
CursorIconBase::~CursorIconBase() = default;

void CursorIconBase::Copy(const CursorIconBase& icon) {
    texture = icon.texture;
    isAnimated = icon.isAnimated;
    numFrames = icon.numFrames;
    numRows = icon.numRows;
    numCols = icon.numCols;
    size = icon.size;
    animSpeed = icon.animSpeed;
    endAnimOnLastFrame = icon.endAnimOnLastFrame;
    skipFirstFrameWhenLooping = icon.skipFirstFrameWhenLooping;
    clickOffset = icon.clickOffset;
    frameSpeeds = icon.frameSpeeds;
    alwaysAnimate = icon.alwaysAnimate;
    frameIndex = 0;
    // Makes the next use call Reset, since the copied sheet may be divided differently; the cached
    // sprites go too, as they were cut from the previous texture.
    frameWidth = frameHeight = -1;
    ClearCache();
}

void CursorIconBase::Reset() {
    if (isAnimated && numFrames < 1 && !warnedNoFrames) {
        KelvDebug::LogWarning("Cannot have an animated cursor with less than one frame!");
        warnedNoFrames = true;
    }
    if (animSpeed < 0) animSpeed = 0;
    frameIndex = 0;
    if (Animates()) {
        frameWidth = 1.0f / static_cast<float>(Columns());
        frameHeight = 1.0f / static_cast<float>(Rows());
    } else {
        frameWidth = frameHeight = 1;
    }
    // The first frame is in the top row, hence y = 1 - frameHeight; a still picture gets the whole
    // sheet, {0, 0, 1, 1}.
    firstFrameRect = {0, 1 - frameHeight, frameWidth, frameHeight};
}

Rect CursorIconBase::RectOfFrame(int frame) const {
    // With 4 columns and 2 rows, frame 5 gives c = 2 and r = 2, so x = 0.25 and y = 0: second cell
    // of the bottom row.
    const int c = frame % Columns() + 1;
    const int r = frame / Columns() + 1;
    return {frameWidth * static_cast<float>(c - 1), frameHeight * static_cast<float>(Rows() - r), frameWidth,
            frameHeight};
}

Rect CursorIconBase::GetAnimatedRect() {
    if (frameWidth < 0) Reset();
    if (!Animates()) return {0, 0, 1, 1};
    if (frameIndex < 0) {
        frameIndex = 0;
    } else {
        const float stopAt = endAnimOnLastFrame ? static_cast<float>(numFrames - 1) : static_cast<float>(numFrames);
        if (frameIndex < stopAt) {
            const auto current = static_cast<std::size_t>(frameIndex);
            const float f = current < frameSpeeds.size() ? frameSpeeds[current] : 1.0f;
            float dt = engine::Time::deltaTime();
            if (std::fabs(dt) < 1e-6f) dt = 0.02f;
            // At speed 4, factor 1 and a step of 0.02 the index grows by 0.08, so frame 1 is
            // reached on the 13th call.
            frameIndex += f * dt * animSpeed;
        }
    }
    if (frameIndex >= static_cast<float>(numFrames)) {
        if (endAnimOnLastFrame) {
            frameIndex = static_cast<float>(numFrames - 1);
        } else {
            // Any overshoot is dropped, so each loop starts at the beginning of its frame.
            frameIndex = skipFirstFrameWhenLooping && numFrames > 1 ? 1.0f : 0.0f;
        }
    }
    const int frame = static_cast<int>(frameIndex);
    if (texture) {
        uniqueIdentifier = std::string(texture->GetName());
        uniqueIdentifier += std::to_string(frame % Columns() + 1);
        uniqueIdentifier += std::to_string(frame / Columns() + 1);
    }
    return RectOfFrame(frame);
}

Rect CursorIconBase::GetAnimatedRect(int frame) {
    if (frame < 0) return GetAnimatedRect();
    if (frameWidth < 0) Reset();
    if (!Animates()) return {0, 0, 1, 1};
    return RectOfFrame(frame >= numFrames ? 0 : frame);
}

Rect CursorIconBase::PixelRect(const Rect& sheetRect) const {
    if (!texture) return {};
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    // On a texture 256 pixels high, a top-row frame with y = 0.5 and height 0.5 starts at pixel
    // row 0.
    return {std::floor(sheetRect.x * w), std::floor((1 - sheetRect.y - sheetRect.height) * h),
            std::floor(sheetRect.width * w), std::floor(sheetRect.height * h)};
}

engine::Sprite* CursorIconBase::SpriteOfFrame(int frame) {
    if (frame < 0 || frame >= numFrames) frame = 0;
    if (sprites.size() != static_cast<std::size_t>(numFrames)) sprites.resize(static_cast<std::size_t>(numFrames));
    std::unique_ptr<engine::Sprite>& slot = sprites[static_cast<std::size_t>(frame)];
    if (!slot) {
        // The frame is never negative here, so this call only looks up its rectangle and leaves
        // the animation where it is.
        slot = engine::Sprite::Create(texture, PixelRect(GetAnimatedRect(frame)), {0.5f, 0.5f},
                                      engine::Sprite::kDefaultPixelsPerUnit,
                                      std::string(texture->GetName()) + "_" + std::to_string(frame));
    }
    return slot.get();
}

engine::Sprite* CursorIconBase::GetAnimatedSprite(bool isActive) {
    if (!texture) return nullptr;
    if (frameWidth < 0) Reset();
    if (!Animates()) {
        if (!wholeSprite) {
            wholeSprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()),
                                                          static_cast<float>(texture->height())});
        }
        return wholeSprite.get();
    }
    if (isActive || alwaysAnimate) {
        // Read before advancing, so the sprite returned is the frame reached by the previous call
        // and a fresh animation starts by showing frame 0.
        const int shown = static_cast<int>(frameIndex);
        GetAnimatedRect();
        return SpriteOfFrame(shown);
    }
    frameIndex = 0;
    return SpriteOfFrame(0);
}

void CursorIconBase::DrawAsInteraction(const MenuDraw& draw, Rect rect, bool isActive) {
    if (!texture) return;
    if (frameWidth < 0) Reset();
    if (!Animates()) {
        draw.Quad(texture, rect, engine::Color::white());
        return;
    }
    Rect frame = firstFrameRect;
    if (!engine::Time::IsGameRunning()) {
        // Recomputes the frame size on every draw outside a running game, so changed sheet
        // settings show from the next draw.
        Reset();
    } else if (isActive || alwaysAnimate) {
        frame = GetAnimatedRect();
    } else {
        frameIndex = 0;
    }
    draw.Quad(texture, rect, engine::Color::white(), PixelRect(frame));
}

void CursorIconBase::ClearCache() {
    // Destroys the sprites, so pointers handed out by GetAnimatedSprite must not be used
    // afterwards.
    sprites.clear();
    wholeSprite.reset();
}

}  // namespace Kelv

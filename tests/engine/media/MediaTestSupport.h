#pragma once
// Shared fixture of the media tests: a fresh Engine with the media types registered, a 720 x
// 1280 screen, helpers that build UI trees, and scripted pointer input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/Input.h"
#include "engine/media/MediaTypes.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Screen.h"

namespace media_test {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> events;
    return events;
}

inline std::vector<std::string> TakeTrace() {
    std::vector<std::string> out;
    out.swap(Trace());
    return out;
}

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        Trace().clear();
        engine::RegisterMediaTypes();
        engine::Screen::SetSize(720, 1280);
    }
    void TearDown() override {
        Trace().clear();
        engine::Log::SetConsole(true);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(0.02f);
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A child with a RectTransform: anchors both at `anchor`, the given size and position.
    engine::RectTransform* MakeRect(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position = {}, engine::Vector2 anchor = {0.5f, 0.5f}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&parent.transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return rt;
    }

    engine::Image* MakeImage(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position = {}) {
        engine::RectTransform* rt = MakeRect(parent, name, size, position);
        return rt->gameObject().AddComponent<engine::Image>();
    }

    // Mouse state for the next frame (positions in pixels, bottom-left origin).
    static void Mouse(engine::Vector2 position, bool left) {
        engine::RawInput raw;
        raw.mousePosition = position;
        raw.mouseButtons[0] = left;
        engine::Input::SetRawInput(raw);
    }

    static void Finger(engine::TouchPhase phase, engine::Vector2 position, int fingerId = 0) {
        engine::RawInput raw;
        raw.touches.push_back({fingerId, phase, position});
        engine::Input::SetRawInput(raw);
    }

    // Press at `down`, release at `up` over two frames (mouse button 0).
    void Click(engine::Vector2 down, engine::Vector2 up) {
        Mouse(down, true);
        Step();
        Mouse(up, false);
        Step();
    }
    void Click(engine::Vector2 at) { Click(at, at); }

    // Screen pixels of a top-left-origin point, as input wants them (bottom-left origin).
    static engine::Vector2 FromTop(float x, float yFromTop) { return {x, 1280 - yFromTop}; }

    engine::Engine eng;
};

}  // namespace media_test

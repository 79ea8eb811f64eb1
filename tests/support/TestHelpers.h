#pragma once
// Small checks and builders that several test folders share.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/media/Rect.h"

namespace test_helpers {

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// Warnings in the log so far.
inline std::size_t Warnings() {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) n += line.level == engine::LogLevel::Warning;
    return n;
}

// A new object named `name` under `parent`.
inline engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform());
    return go;
}

}  // namespace test_helpers

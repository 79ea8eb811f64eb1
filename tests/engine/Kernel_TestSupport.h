#pragma once
// Shared fixture of the kernel tests: a fresh Engine per test, a trace of callbacks, and a
// component that records its lifecycle into the trace.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace kernel_test {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> events;
    return events;
}

// Returns the trace so far and clears it.
inline std::vector<std::string> TakeTrace() {
    std::vector<std::string> out;
    out.swap(Trace());
    return out;
}

// Records Awake, OnEnable, Start, Update, OnDisable and OnDestroy as "<label>.<callback>".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label_ = {}) : label(std::move(label_)) {}
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) const {
        Trace().push_back((label.empty() ? gameObject().GetName() : label) + "." + what);
    }
};

// A component with no callbacks that hosts routines and delayed calls.
class Host : public engine::Component {};

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        Trace().clear();
    }
    void TearDown() override {
        Trace().clear();
        engine::Log::SetConsole(true);
    }

    // Frames of 20 ms (one fixed step each after the first frame).
    void Step(int frames = 1, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) eng.Step(dt);
    }

    engine::GameObject* Make(const std::string& name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    engine::Engine eng;
};

}  // namespace kernel_test

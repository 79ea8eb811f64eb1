#pragma once
// A small family of described types standing in for the framework's: a puzzle component with a
// field of every kind the loader reads, an asset kind and a polymorphic record family.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/loader/LoaderRegistry.h"
#include "engine/media/Sprite.h"
#include "engine/media/Text.h"

namespace loadertest {

enum class Mood : int { Calm = 0, Angry = 2 };
BOOST_DESCRIBE_ENUM(Mood, Calm, Angry)

struct Step {
    virtual ~Step() = default;
    float wait = 0;
    bool inAsset = false;  // not data: set when the step's list is an asset
    BOOST_DESCRIBE_CLASS(Step, (), (wait), (), ())
};

struct SayStep : Step {
    std::string line;
    BOOST_DESCRIBE_CLASS(SayStep, (Step), (line), (), ())
};

struct ToggleStep : Step {
    engine::Ref<engine::GameObject> target;
    bool on = true;
    BOOST_DESCRIBE_CLASS(ToggleStep, (Step), (target, on), (), ())
};

class Script final : public engine::Asset {
public:
    std::string_view KindName() const override { return "Script"; }
    std::vector<std::unique_ptr<Step>> steps;
    BOOST_DESCRIBE_CLASS(Script, (), (steps), (), ())
};

class Keypad final : public engine::Component {
public:
    std::vector<int> _answer;
    engine::Ref<engine::Text> _display;
    engine::Ref<engine::GameObject> _door;
    engine::Ref<Keypad> _twin;
    engine::Vector3 _offset;
    engine::Color _tint;
    Mood _mood = Mood::Calm;
    Script* _script = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::CallbackList _onSolved;

    int pressed = -1;
    void Press(int digit) { pressed = digit; }

    BOOST_DESCRIBE_CLASS(Keypad, (),
                         (_answer, _display, _door, _twin, _offset, _tint, _mood, _script, _icon, _onSolved), (), ())
};

// Holds records that cannot be copied, so it never goes into a template.
class Cutscene final : public engine::Component {
public:
    Cutscene() = default;
    Cutscene(const Cutscene&) = delete;  // the kernel's copier must not try a std::vector of unique_ptr
    std::vector<std::unique_ptr<Step>> steps;
    BOOST_DESCRIBE_CLASS(Cutscene, (), (steps), (), ())
};

inline void RegisterLoaderTestTypes() {
    engine::loader::RegisterLoaderTypes();
    using engine::loader::Checker;
    engine::loader::RegisterComponent<Keypad>("Keypad")
        .Summary("A keypad of digits.")
        .Method("Press", &Keypad::Press)
        .Rule([](const Keypad& k, Checker& check) {
            for (std::size_t i = 0; i < k._answer.size(); ++i) {
                if (k._answer[i] < 0 || k._answer[i] > 9) {
                    check.Problem("_answer[" + std::to_string(i) + "]",
                                  "expected a digit 0..9, got " + std::to_string(k._answer[i]));
                }
            }
            for (const Checker::Call& call : check.CallsTo(k)) {
                if (call.argument && (*call.argument < 0 || *call.argument > 9))
                    check.ProblemAt(call.path + ".arg", "expected a digit");
            }
        });
    engine::loader::RegisterComponent<Cutscene>("Cutscene");
    engine::loader::RegisterAssetKind<Script>("Script", [](Script& script) {
        for (auto& step : script.steps) {
            if (step) step->inAsset = true;
        }
    });
    engine::loader::RegisterRecord<Step, SayStep>("SayStep").Rule([](const SayStep& s, Checker& check) {
        if (s.line.empty()) check.Problem("line", "expected a line to say");
    });
    engine::loader::RegisterRecord<Step, ToggleStep>("ToggleStep");
}

}  // namespace loadertest

/*
 * Tells the loader about each prop type: a summary, the base whose fields it shares, the methods
 * that data can call by name, and a rule that inspects loaded values. The helpers at the top hold
 * the checks that several rules share. They report through the Checker and return nothing, so one
 * rule can list several problems about the same component. RegisterPropsTypes runs the
 * registrations one after another behind a once-only flag. The rules complement the index guards
 * inside the Tap methods: the rules judge the data, the guards judge each call.
 */
#include "game/props/PropsTypes.h"

#include <string>

#include "actions/ActionListAsset.h"
#include "engine/NumberText.h"
#include "engine/loader/LoaderRegistry.h"
#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"
#include "engine/media/SwipeGesture.h"
#include "game/props/CameraController.h"
#include "game/props/CameraScale.h"
#include "game/props/CatController.h"
#include "game/props/ChairSwitch.h"
#include "game/props/MoguraController.h"
#include "game/props/ParmController.h"
#include "game/props/ParticleOn.h"
#include "game/props/RabitController.h"
#include "game/props/RotateAnimation.h"
#include "game/props/SantaController.h"
#include "game/props/SetColor.h"
#include "game/props/SetOffset.h"
#include "game/props/SmokePosition.h"
#include "game/props/SpriteSwap.h"
#include "game/props/SwipeDetect.h"
#include "game/props/TurnOn.h"
#include "game/props/TyouMove.h"
#include "game/props/UICompatibility.h"
#include "game/props/ViewSwitcher.h"
#include "input/ArrowPrompt.h"

namespace {

using engine::loader::Checker;

std::string Count(std::size_t n) { return std::to_string(n); }

// `field` has as many entries as `other`: one per piece.
void SameLength(Checker& check, const char* field, std::size_t got, const char* other, std::size_t want) {
    // Four entries in _nums and three in _x give "expected one entry per entry of _nums (4), got
    // 3". Extra entries are reported as well as missing ones.
    if (got == want) return;
    check.Problem(
        field, "expected one entry per entry of " + std::string(other) + " (" + Count(want) + "), got " + Count(got));
}

// Every entry of `field` lies in 0..top.
void ValuesUpTo(Checker& check, const char* field, const std::vector<int>& values, int top, const char* why) {
    // The loop goes on after a bad entry, so each one gets its own message with its index. With
    // top 2, the values 0, 3, -1 give problems for entries [1] and [2].
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] >= 0 && values[i] <= top) continue;
        check.Problem(std::string(field) + "[" + Count(i) + "]", "expected a value 0.." + std::to_string(top) + " (" +
                                                                     why + "), got " + std::to_string(values[i]));
    }
}

// An answer that needs more pieces than there are can never be entered.
void AnswerFits(const TapBase& p, Checker& check) {
    // A shorter answer passes, and so does an empty one; only surplus values are reported.
    if (p._answer.size() <= p._nums.size()) return;
    check.Problem("_answer", "expected at most one value per entry of _nums (" + Count(p._nums.size()) + "), got " +
                                 Count(p._answer.size()));
}

// The answer of a cycling tap prop: no longer than _nums, every value one a piece can take.
void CheckCycling(const TapBase& p, Checker& check) {
    // Comes before the maxCount test so that an overlong answer is reported even when maxCount is
    // bad too.
    AnswerFits(p, check);
    // With a negative maxCount the range 0..maxCount is empty and each entry would be flagged.
    // Returning here leaves one message that names the cause.
    if (p.maxCount < 0) {
        check.Problem("maxCount", "expected 0 or more, got " + std::to_string(p.maxCount));
        return;
    }
    // Starting values obey the same limit as answers: with maxCount 2, both lists may hold 0, 1 or
    // 2.
    ValuesUpTo(check, "_nums", p._nums, p.maxCount, "a piece counts up to maxCount");
    ValuesUpTo(check, "_answer", p._answer, p.maxCount, "a piece counts up to maxCount");
}

// The enum is compared as an int because a value read from data need not match a named curve.
// InOutBounce serves as the upper end, so a curve added after it in the enum would be refused
// until this limit is moved.
void CheckEase(engine::Ease ease, Checker& check) {
    const int v = static_cast<int>(ease);
    const int top = static_cast<int>(engine::Ease::InOutBounce);
    if (v >= 0 && v <= top) return;
    check.Problem("EaseType", "expected an easing curve 0.." + std::to_string(top) + ", got " + std::to_string(v));
}

void CheckDuration(float seconds, Checker& check) {
    // Written as "above 0 passes" rather than "0 or below fails", so a NaN, for which the
    // comparison is false, is reported too.
    if (seconds > 0) return;
    check.Problem("_duration", "expected a duration above 0 seconds, got " + engine::FormatFloat(seconds));
}

}  // namespace

void RegisterPropsTypes() {
    // Rules add up when registered again; the tables are process-wide, so once is enough.
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made while they are still going on returns at once
    // as well.
    done = true;
    using engine::loader::RegisterComponent;
    // The pattern for the entries below: the string is the name the type is registered under, and
    // the calls chained to it add to that one entry. A rule gets the finished component as const,
    // so it can report but not repair.
    RegisterComponent<engine::SwipeGesture>("SwipeGesture")
        .Summary("Calls onSwipe while a quick stroke of the pointer goes on and onSwipeEnd when it lifts.")
        .Rule([](const engine::SwipeGesture& g, Checker& check) {
            // As with the easing curve, the number is tested as an int. Down is the upper end, so
            // the limit and the list in the message must change together if directions are added.
            const int v = static_cast<int>(g.direction);
            if (v >= 0 && v <= static_cast<int>(engine::SwipeDirection::Down)) return;
            check.Problem("direction", "expected a direction 0 (any), 1 (left), 2 (right), 3 (up) or 4 (down), got " +
                                           std::to_string(v));
        });

    // Base names TapBase, where _nums, _answer and maxCount live. The method strings are the names
    // offered to data, so changing one means changing the data that calls it.
    RegisterComponent<ChairSwitch>("ChairSwitch")
        .Summary("Pieces that cycle per tap, each with a mark shown while its value is not 0.")
        .Base<TapBase>()
        .Method("Tap", &ChairSwitch::Tap)
        .Rule([](const ChairSwitch& p, Checker& check) {
            CheckCycling(p, check);
            // Tap refuses an index that is missing from either list; equal lengths make sure no
            // piece is left untappable that way.
            SameLength(check, "_x", p._x.size(), "_nums", p._nums.size());
        });
    RegisterComponent<RabitController>("RabitController")
        .Summary("Pieces that cycle per tap with a picture each; compares only while canClear is true.")
        .Base<TapBase>()
        .Method("Tap", &RabitController::Tap)
        .Rule([](const RabitController& p, Checker& check) {
            // The same pair of checks as for ChairSwitch, with _rabits as the list of pictures.
            CheckCycling(p, check);
            SameLength(check, "_rabits", p._rabits.size(), "_nums", p._nums.size());
        });
    RegisterComponent<SantaController>("SantaController")
        .Summary("Arrows that turn per tap to the angle of their value; value 2 shows them mirrored.")
        .Base<TapBase>()
        .Method("Tap", &SantaController::Tap)
        .Rule([](const SantaController& p, Checker& check) {
            CheckCycling(p, check);
            SameLength(check, "_arrows", p._arrows.size(), "_nums", p._nums.size());
            // maxCount 2 allows the values 0, 1 and 2, so three angles are needed. A negative
            // maxCount gives 0 here, as CheckCycling has already reported it and converting -2 to
            // an unsigned size would give a huge count.
            const std::size_t values = p.maxCount >= 0 ? static_cast<std::size_t>(p.maxCount) + 1 : 0;
            // Only a shortage is a problem; spare angles beyond maxCount are accepted.
            if (p._angles.size() < values) {
                check.Problem("_angles", "expected one angle per value 0..maxCount (" + Count(values) + "), got " +
                                             Count(p._angles.size()));
            }
        });
    RegisterComponent<CatController>("CatController")
        .Summary("Values that cycle per tap, with nothing shown, played or compared.")
        .Base<TapBase>()
        .Method("Tap", &CatController::Tap)
        .Rule([](const CatController& p, Checker& check) { CheckCycling(p, check); });
    // The two seconds in the summary are the two waits of kStepSeconds in KeyAppearAnim; change
    // the text along with that constant.
    RegisterComponent<MoguraController>("MoguraController")
        .Summary("A whack-a-mole board; HideAll() reveals the key in a two-second cutscene.")
        .Base<TapBase>()
        .Method("Tap", &MoguraController::Tap)
        .Method("HideAll", &MoguraController::HideAll)
        .Rule([](const MoguraController& p, Checker& check) {
            SameLength(check, "_moguras", p._moguras.size(), "_nums", p._nums.size());
            // Separate from the length check because that one can pass here: four moles with four
            // _nums entries agree, yet index 4 does not exist. When both fail, _moguras gets two
            // messages.
            if (p._moguras.size() <= MoguraController::kKeyMole) {
                check.Problem("_moguras", "expected at least " + Count(MoguraController::kKeyMole + 1) +
                                              " moles (the key reveal raises the fifth), got " +
                                              Count(p._moguras.size()));
            }
            AnswerFits(p, check);
            // CheckCycling is not used because Tap switches between 0 and 1 without reading
            // maxCount. The limit is therefore the fixed 1.
            ValuesUpTo(check, "_nums", p._nums, 1, "a mole is down 0 or up 1");
            ValuesUpTo(check, "_answer", p._answer, 1, "a mole is down 0 or up 1");
        });

    RegisterComponent<SpriteSwap>("SpriteSwap")
        .Summary("Shows the picture of the last true progress variable of _nums on the first frame.")
        .Method("SwapSprite", &SpriteSwap::SwapSprite)
        .Method("SwapChildSprite", &SpriteSwap::SwapChildSprite)
        .Rule([](const SpriteSwap& p, Checker& check) {
            // Each variable in _nums needs the picture it selects, so the two lists must match in
            // length.
            SameLength(check, "_sprites", p._sprites.size(), "_nums", p._nums.size());
        });
    // The trigger name in this text repeats SetOffset::kTrigger and has to follow it.
    RegisterComponent<SetOffset>("SetOffset").Summary("Fires the animator trigger \"on\" offset seconds after start.");
    RegisterComponent<RotateAnimation>("RotateAnimation")
        .Summary("Swings the object to _value degrees about Z and back, for ever.")
        .Method("RotateAnim", &RotateAnimation::RotateAnim)
        .Rule([](const RotateAnimation& p, Checker& check) {
            // The duration and the curve are checked separately, so a component with both wrong
            // gets two messages.
            CheckDuration(p._duration, check);
            CheckEase(p.EaseType, check);
        });
    RegisterComponent<TyouMove>("TyouMove")
        .Summary("Moves the object to world x _destination again and again.")
        .Method("Move", &TyouMove::Move)
        .Rule([](const TyouMove& p, Checker& check) { CheckDuration(p._duration, check); });
    // No rule is needed for empty lamps, since LightOn skips them.
    RegisterComponent<SetColor>("SetColor")
        .Summary("LightOn() tints every lamp of _sprites white.")
        .Method("LightOn", &SetColor::LightOn);
    RegisterComponent<ParticleOn>("ParticleOn")
        .Summary("GetNextObj() shows the effect object, RunAsset() runs its sound list.")
        .Method("GetNextObj", &ParticleOn::GetNextObj)
        .Method("RunAsset", &ParticleOn::RunAsset);
    RegisterComponent<SmokePosition>("SmokePosition")
        .Summary("When enabled, moves the object over a UI element of a camera canvas.");
    // Two methods, because a gesture reports its progress and its end separately: Swipe is for the
    // stroke and SwipeEnd for the lift.
    RegisterComponent<SwipeDetect>("SwipeDetect")
        .Summary("Swipe back: runs _backAsset once per swipe gesture, never in a cutscene.")
        .Method("Swipe", &SwipeDetect::Swipe)
        .Method("SwipeEnd", &SwipeDetect::SwipeEnd);
    // Bindings carry an int: 0 switches the gestures over UI off, anything else on.
    RegisterComponent<UICompatibility>("UICompatibility")
        .Summary("SetCompatibility(0 or 1) decides whether gestures that start over UI elements count.")
        .Handler("SetCompatibility", [](UICompatibility& c, const engine::MethodArgument& a) {
            c.SetCompatibility(engine::ArgumentToInt(a) != 0);
        });
    // This type and the next register no methods: they do their work in Awake and Start, without a
    // call from data.
    RegisterComponent<CameraScale>("CameraScale")
        .Summary("Fits its orthographic camera's size (and _childCams' with _activate) to the screen's shape.");
    RegisterComponent<CameraController>("CameraController").Summary("Hides every object of _dic on its first frame.");
    RegisterComponent<ViewSwitcher>("ViewSwitcher")
        .Summary("A ring of close-up views: its arrow prompt shows while one is open and steps to the next or previous.")
        .Method("Next", &ViewSwitcher::Next)
        .Method("Previous", &ViewSwitcher::Previous)
        .Rule([](const ViewSwitcher& ring, Checker& check) {
            // With a single view, next and previous would have nowhere else to go.
            if (ring._views.size() < 2) check.Problem("_views", "expected at least two views to step between");
        });
    // The markers get a name and a summary only, with no methods or rules, so that objects
    // carrying them are recognised.
    RegisterComponent<TurnOn>("TurnOn").Summary("A marker without behaviour.");
    RegisterComponent<ParmController>("ParmController").Summary("A marker without behaviour.");
}

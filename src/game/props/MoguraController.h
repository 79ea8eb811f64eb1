#pragma once
// The whack-a-mole board: a tap toggles mole n between up (vertical scale 1) and down (0) in
// 0.15 s, then the common check runs; once cleared, taps do nothing. HideAll() runs the key
// reveal: a cutscene that lowers every mole, shows the key and raises the fifth mole (index
// kKeyMole) for a second each, then hides the key, runs _getItem and ends the cutscene.
//
// Decided:
// - One reveal at a time: HideAll() while a reveal runs is ignored (warned once), so the key is
//   given once and the first reveal's end does not free the player early.
// - A reveal that is cut short (the component disabled or its object deactivated or destroyed,
//   as by a scene change) hides the key and ends the cutscene there, so the next scene never
//   stays locked; _getItem is not run, since the board that earned it is going away.
// - Moles missing from _moguras (fewer than _nums, or no fifth mole) are skipped and warned
//   once; the reveal itself still runs, so the key is never lost to a short list.

#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/puzzles/TapBase.h"

class MoguraController : public TapBase {
public:
    static constexpr std::size_t kKeyMole = 4;
    static constexpr float kMoleSeconds = 0.15f;
    static constexpr float kKeyMoleSeconds = 0.1f;
    static constexpr float kStepSeconds = 1.0f;

    std::vector<engine::Ref<engine::GameObject>> _moguras;
    engine::Ref<engine::GameObject> _keyObj;
    Kelv::ActionListAsset* _getItem = nullptr;

    void Tap(int n);
    void HideAll();
    bool revealing() const { return reveal.has_value(); }

    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(MoguraController, (TapBase), (_moguras, _keyObj, _getItem), (), ())

private:
    engine::Routine KeyAppearAnim();
    // Animates mole i's vertical scale; false (warned once) when there is no such mole.
    bool MoveMole(std::size_t i, float to, float seconds);
    void ShowKey(bool shown);
    void EndReveal();

    struct Reveal {
        engine::RoutineHandle routine;
        bool cutscene = false;
    };
    std::optional<Reveal> reveal;
    bool warnedReveal = false;
};

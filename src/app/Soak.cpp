/*
 * Plays one seeded headless run at a time: a random roll picks each input, the input goes to the
 * world's test driver, and the game state is checked after it. What the save system did comes back
 * through event subscriptions, which take a text snapshot of the game when a save finishes and
 * another when a load finishes, so a load is judged by comparing the two. The first fault found is
 * kept and ends the run. A run without one finishes by loading every slot it has a snapshot for.
 * RunAll repeats this over consecutive seeds and turns the results into report lines and an exit
 * code.
 */
#include "app/Soak.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "core/EventManager.h"
#include "core/RuntimeVariables.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Button.h"
#include "engine/media/Screen.h"
#include "input/Hotspot.h"
#include "menus/PlayerMenus.h"
#include "save/SaveSystem.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneInfo.h"

namespace app {

namespace {

using Kelv::ViriZeredoz;

// Climbs the parents and puts each name in front, so a button Ok under Panel under Canvas becomes
// "Canvas/Panel/Ok". AimedPoint hands this path to the driver to find the object's place on the
// screen.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.GetName();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().GetName() + "/" + path;
    }
    return path;
}

void CollectTargets(const engine::Scene& scene, std::vector<std::string>& targets) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        for (engine::GameObject* object : root->GetDescendants(false, true)) {
            const engine::Button* button = object->GetComponent<engine::Button>();
            const Kelv::Hotspot* hotspot = object->GetComponent<Kelv::Hotspot>();
            // One test covers both kinds, so an object that is a button and a hotspot is listed
            // once and is no likelier to be picked than the others.
            if ((button && button->IsInteractable()) || (hotspot && hotspot->enabled() && hotspot->IsOn())) {
                targets.push_back(PathOf(*object));
            }
        }
    }
}

// Everything a tap can aim at now, in creation order (so a seed picks the same one every run).
std::vector<std::string> TapTargets() {
    std::vector<std::string> targets;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        if (const engine::Scene* scene = engine::SceneManager::GetSceneAt(i)) CollectTargets(*scene, targets);
    }
    CollectTargets(engine::SceneManager::PersistentScene(), targets);
    return targets;
}

// What a save must bring back: the room and every global variable the save holds (those kept in
// the options profile belong to no save).
std::string GameSnapshot() {
    // Snapshots are compared as whole strings, so the order of the variables and the number format
    // are part of the comparison. A room Hall with one variable reads like "scene Hall; var 3 = 1
    // 0.5 'key'".
    std::string text = "scene " + engine::SceneManager::GetActiveScene().name();
    if (const Kelv::RuntimeVariables* variables = ViriZeredoz::runtimeVariables()) {
        for (const Kelv::GVar& var : variables->globalVars) {
            if (var.link == Kelv::VarLink::OptionsData) continue;
            text += "; var " + std::to_string(var.id) + " = " + std::to_string(var.val) + " " +
                    engine::FormatFloat(var.floatVal) + " '" + var.textVal + "'";
        }
    }
    return text;
}

std::string PointText(engine::Vector2 p) { return engine::FormatFloat(p.x) + " " + engine::FormatFloat(p.y); }

// One run: the world, the random source, what the save system reported, and the fault found.
class RunState {
public:
    RunState(engine::HeadlessWorld& world, std::uint64_t seed) : world(world), random(seed) {
        // The sink and the event handlers capture this, so the object must stay at one address for
        // as long as they are registered. Each of them writes a fault only when none is set,
        // because later errors are often just consequences of the first.
        errorSink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error && fault.empty())
                fault = "the game logged an error: " + line.text;
        });
        using Kelv::EventManager;
        // Whoever asked for the save, its slot is recorded here, so the loads can also pick slots
        // that Save never wrote. A second save to a slot replaces its snapshot, just as it
        // replaces the save.
        subscriptions.push_back(EventManager::OnFinishSaving.Add([this](const Kelv::SaveFile* file) {
            if (file) saved[file->saveID] = GameSnapshot();
        }));
        subscriptions.push_back(EventManager::OnFailSaving.Add([this](int id) {
            if (fault.empty()) fault = "saving slot " + std::to_string(id) + " failed";
        }));
        // A failed load is only noted here. Load decides whether it is a fault, since that depends
        // on the slot it was waiting for.
        subscriptions.push_back(EventManager::OnFailLoading.Add([this](int id) { failedLoads.insert(id); }));
        // Taken where the save's data is back and before the room's on-load list may change it.
        subscriptions.push_back(EventManager::OnFinishLoading.Add([this] { loadedAs = GameSnapshot(); }));
    }
    ~RunState() {
        // The sink is global to the log and points at this object, so it has to go before the
        // object does.
        engine::Log::RemoveSink(errorSink);
        // The events are reset with the world's engine; nothing else holds these subscriptions.
    }
    // A copy would leave the registered handlers writing to the first object, so copying is ruled
    // out.
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // Opens the build list's scene `index` through the scene changer, as a door to it would.
    void StartIn(int index) {
        // Index 0 opens nothing: such a run plays on from wherever starting the world left the
        // game.
        if (index <= 0) return;
        Kelv::SceneChanger* changer = ViriZeredoz::sceneChanger();
        const std::string name = engine::SceneManager::GetSceneNameByBuildIndex(index);
        if (!changer || name.empty()) return;
        Note("open scene " + name);
        changer->ChangeScene(Kelv::SceneInfo(name, index), true);
        // The driver counts frames, so the bound in seconds is divided by the step: 10 s at a step
        // of 0.25 s is 40 frames.
        const int limit = static_cast<int>(Soak::kLoadSeconds / driver().step());
        if (!driver().RunUntil([&] { return engine::SceneManager::GetActiveScene().name() == name; }, limit) &&
            fault.empty()) {
            fault = "the scene " + name + " did not open within " +
                    engine::FormatFloat(static_cast<float>(Soak::kLoadSeconds)) + " s";
        }
    }

    // Stops at the first fault, at the step count or when the game asks to quit. Quitting is no
    // fault, so the final loads still take place after it. They are skipped after a fault, which
    // keeps the trace ending with the inputs that led there.
    void Play(int steps, SoakResult& result) {
        for (int i = 0; i < steps && fault.empty(); ++i) {
            Step();
            ++result.steps;
            CheckNotStuck();
            if (world.driver().QuitRequested()) break;
        }
        if (fault.empty()) LoadEverySave(result);
        result.saves = saveCount;
        result.loads = loadCount;
        result.frames = world.driver().framesRun();
        result.fault = fault;
        result.lastSteps.assign(trace.begin(), trace.end());
    }

private:
    engine::TestDriver& driver() { return world.driver(); }

    // Callers note a step before carrying it out, so a fault raised during the step finds it as
    // the last entry. Beyond kTraceLength entries the oldest one is dropped.
    void Note(std::string step) {
        trace.push_back(std::move(step));
        if (trace.size() > Soak::kTraceLength) trace.pop_front();
    }

    engine::Vector2 RandomPoint() {
        // Braced initialisers are evaluated from left to right, so x is drawn before y with every
        // compiler and a seed keeps giving the same points.
        return {random.Range(0.0f, static_cast<float>(engine::Screen::width() - 1)),
                random.Range(0.0f, static_cast<float>(engine::Screen::height() - 1))};
    }

    // A point on something tappable (a little off its centre), or anywhere when nothing is.
    engine::Vector2 AimedPoint(std::string& what) {
        // The list is gathered afresh for each tap, because the step before may have changed the
        // room or opened a menu.
        const std::vector<std::string> targets = TapTargets();
        if (targets.empty()) return RandomPoint();
        what = targets[static_cast<std::size_t>(random.Range(static_cast<int>(targets.size())))];
        std::optional<engine::Vector2> centre = driver().ScreenPointOf(what);
        if (!centre) return RandomPoint();
        return {centre->x + random.Range(-12.0f, 12.0f), centre->y + random.Range(-12.0f, 12.0f)};
    }

    void Step() {
        // The roll is 0 to 99 and the bounds below are cumulative: 30 in 100 are aimed taps, 20
        // random taps, 12 drags, 8 holds, 8 Back presses, 12 waits, 5 saves and 5 loads. Adding,
        // removing or reordering a draw changes what every seed plays from there on.
        const int roll = random.Range(100);
        if (roll < 30) {
            std::string what;
            const engine::Vector2 p = AimedPoint(what);
            Note("tap " + PointText(p) + (what.empty() ? "" : " (" + what + ")"));
            driver().Tap(p.x, p.y);
        } else if (roll < 50) {
            const engine::Vector2 p = RandomPoint();
            Note("tap " + PointText(p));
            driver().Tap(p.x, p.y);
        } else if (roll < 62) {
            const engine::Vector2 from = RandomPoint();
            const engine::Vector2 to = RandomPoint();
            const int frames = random.RangeInclusive(2, 30);
            Note("drag " + PointText(from) + " to " + PointText(to) + " in " + std::to_string(frames) + " frames");
            driver().Drag(from, to, frames);
        } else if (roll < 70) {
            const engine::Vector2 p = RandomPoint();
            const float seconds = random.Range(0.2f, 2.0f);
            Note("hold " + PointText(p) + " for " + engine::FormatFloat(seconds) + " s");
            driver().Hold(p, seconds);
        } else if (roll < 78) {
            Note("press Back");
            // When Press reports false, a plain frame is run instead, so that the step still moves
            // the game on.
            if (!driver().Press("Back", random.RangeInclusive(1, 4))) driver().Step();
        } else if (roll < 90) {
            const int frames = random.RangeInclusive(1, 90);
            Note("wait " + std::to_string(frames) + " frames");
            driver().Run(frames);
        } else if (Away()) {
            // A player saves and loads through menus, which a cutscene keeps closed.
            Note("wait 1 frame");
            driver().Step();
        } else if (roll < 95) {
            Save(1 + random.Range(Soak::kSaveSlots));
        } else {
            LoadSomeSave();
        }
    }

    // Success or failure is not read here but arrives through the OnFinishSaving and OnFailSaving
    // handlers. saveCount therefore counts requests, not finished saves.
    void Save(int slot) {
        Kelv::SaveSystem* saves = ViriZeredoz::saveSystem();
        Note("save " + std::to_string(slot));
        if (!saves) return;
        saves->SaveGame(slot);
        ++saveCount;
        driver().Step();
    }

    void LoadSomeSave() {
        if (saved.empty()) return;
        // The map is ordered by slot, so the same draw picks the same slot in a repeated run.
        auto it = saved.begin();
        std::advance(it, random.Range(static_cast<int>(saved.size())));
        Note("load " + std::to_string(it->first));
        Load(it->first);
    }

    // Loads `slot` and plays on until the load has finished.
    void Load(int slot) {
        // The slot must be a key of saved, as it is for both callers, because its snapshot is what
        // the load is measured against.
        Kelv::SaveSystem* saves = ViriZeredoz::saveSystem();
        if (!saves) return;
        ++loadCount;
        // A failure left from an earlier load of this slot would end the wait below at once and be
        // blamed on this load.
        failedLoads.erase(slot);
        const int limit = static_cast<int>(Soak::kLoadSeconds / driver().step());
        // A load the game itself is making (a tap on a saves list) ends first: one load at a time.
        driver().RunUntil([] { return !ViriZeredoz::saveSystem() || !ViriZeredoz::saveSystem()->IsLoadingSaveGame(); },
                          limit);
        // Fetched again because frames have run since the first lookup and the save system may
        // have changed with them.
        saves = ViriZeredoz::saveSystem();
        if (!saves) return;
        // Cleared so that the snapshot of an earlier load cannot pass for this one if
        // OnFinishLoading is not raised.
        loadedAs.clear();
        saves->LoadGame(slot);
        const bool finished = driver().RunUntil(
            [&] {
                Kelv::SaveSystem* now = ViriZeredoz::saveSystem();
                return failedLoads.count(slot) || (now && !now->IsLoadingSaveGame());
            },
            limit);
        // An error logged during the load has already set the fault and says more than the checks
        // below would.
        if (!fault.empty()) return;
        // A failed load also ends the wait with finished true, so it is told apart before the
        // snapshots are compared.
        if (failedLoads.count(slot)) {
            fault = "the save in slot " + std::to_string(slot) + " that this run made does not load";
        } else if (!finished) {
            fault = "loading slot " + std::to_string(slot) + " did not finish within " +
                    engine::FormatFloat(static_cast<float>(Soak::kLoadSeconds)) + " s";
        } else if (loadedAs != saved[slot]) {
            fault = "loading slot " + std::to_string(slot) + " did not bring the game back as it was saved: saved " +
                    saved[slot] + ", loaded " + loadedAs;
        }
    }

    void LoadEverySave(SoakResult& /*result*/) {
        // The slots are copied first because the frames run by Load can add entries to saved. This
        // pass covers those known at its start, in ascending order.
        std::vector<int> slots;
        for (const auto& entry : saved) slots.push_back(entry.first);
        for (int slot : slots) {
            Note("load " + std::to_string(slot) + " (end of run)");
            Load(slot);
            if (!fault.empty()) return;
            SettleToNormal();
            if (!fault.empty()) return;
        }
        // The check that ends one wait may be the one that starts the away clock. This further
        // wait is long enough to take that clock past the bound, so a state stuck after the last
        // load is still reported.
        SettleToNormal();
    }

    // Plays idle frames until the state is Normal (or a menu holds it), at most the stuck bound.
    void SettleToNormal() {
        // The extra frame matters because CheckNotStuck needs more than kStuckSeconds, not exactly
        // that: at a step of 0.25 s, 80 frames make 20 s and the 81st passes the bound.
        const int limit = static_cast<int>(Soak::kStuckSeconds / driver().step()) + 1;
        driver().RunUntil([] { return !Away(); }, limit);
        CheckNotStuck();
    }

    // Away from Normal with no menu to explain it.
    static bool Away() {
        // Without a state handler there is no state to be stuck in, so the answer is false.
        const Kelv::StateHandler* state = ViriZeredoz::stateHandler();
        return state && state->gameState() != Kelv::GameState::Normal && !Soak::IsMenuOpen();
    }

    void CheckNotStuck() {
        // Time is counted in frames run, not read from a clock, so the verdict does not depend on
        // how fast the machine is.
        const double now = static_cast<double>(driver().framesRun()) * driver().step();
        if (!Away()) {
            awaySince = -1.0;
            return;
        }
        // The first check that finds the state away starts the clock, and later ones leave it
        // alone. If that was at 5 s, a check at 25 s still passes and one at 25.25 s sets the
        // fault.
        if (awaySince < 0.0) awaySince = now;
        if (now - awaySince > Soak::kStuckSeconds && fault.empty()) {
            // Away was true just above, which implies a state handler, so the pointer needs no
            // test.
            const Kelv::StateHandler* state = ViriZeredoz::stateHandler();
            fault = "the game state stayed " + std::string(Kelv::GameStateName(state->gameState())) + " for " +
                    engine::FormatFloat(static_cast<float>(now - awaySince)) + " s with no menu open";
        }
    }

    engine::HeadlessWorld& world;
    engine::Random random;
    engine::Log::SinkId errorSink = 0;
    std::vector<Kelv::SubscriptionId> subscriptions;
    std::map<int, std::string> saved;  // slot -> the game as it was saved there
    std::set<int> failedLoads;
    std::string loadedAs;  // the game as the last load left it
    std::deque<std::string> trace;
    std::string fault;
    // Negative while no stretch away from Normal is being timed; otherwise the time at which the
    // stretch was first seen.
    double awaySince = -1.0;
    int saveCount = 0;
    int loadCount = 0;
};

}  // namespace

bool Soak::IsMenuOpen() {
    const Kelv::PlayerMenus* menus = ViriZeredoz::playerMenus();
    return menus && menus->ArePauseMenusOn();
}

SoakResult Soak::RunOne(std::uint64_t seed) const {
    SoakResult result;
    result.seed = seed;
    engine::HeadlessWorld world({.gameDir = options.gameDir, .baseDir = options.baseDir});
    if (!world.ok()) {
        result.fault = "the game did not start: " + world.ProblemText();
        return result;
    }
    engine::Random::SetSeed(seed);
    // Declared after world, so it is destroyed first and its reference to the world stays valid
    // throughout.
    RunState run(world, seed);
    const int scenes = engine::SceneManager::sceneCountInBuildSettings();
    // Seed 7 with 5 scenes starts in scene 2. The remainder is taken unsigned, so a huge seed
    // cannot give a negative index, and the test for more than one scene also rules out dividing
    // by zero.
    if (scenes > 1) run.StartIn(static_cast<int>(seed % static_cast<std::uint64_t>(scenes)));
    run.Play(options.taps, result);
    return result;
}

int Soak::RunAll(std::ostream& out, std::ostream& err) const {
    int failed = 0;
    for (int i = 0; i < options.runs; ++i) {
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
        out << "run " << (i + 1) << "/" << options.runs << " seed " << seed << ": " << std::flush;
        const SoakResult r = RunOne(seed);
        out << r.steps << " steps, " << r.frames << " frames, " << r.saves << " saves, " << r.loads
            << " loads: " << (r.fault.empty() ? "ok" : "FAILED") << '\n'
            << std::flush;
        if (r.fault.empty()) continue;
        ++failed;
        err << "kelvarium soak: seed " << seed << ": " << r.fault << '\n';
        err << "  the last steps:\n";
        for (const std::string& step : r.lastSteps) err << "    " << step << '\n';
        // The step count is repeated along with the seed because it decides when the input ends
        // and the final loads begin.
        err << "  play it again with: --seed " << seed << " --runs 1 --taps " << options.taps << '\n';
    }
    out << options.runs - failed << " of " << options.runs << " runs clean\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace app

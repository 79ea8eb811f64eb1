/*
 * Drives a headless game by turning requests about frames, object paths and input into calls on
 * the backend. The input methods hand their events over and then step enough frames for the
 * release to be played before they return. Paths are split into names and resolved by FindObject,
 * on which ScreenPointOf, TextAt and the path form of Tap depend. The driver itself keeps the step
 * length and the ids of the hooks it added; the backend is held by reference and must outlive it.
 */
#include "engine/backend/headless/TestDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/media/Camera.h"
#include "engine/media/Input.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Text.h"

namespace engine {

namespace {

// Leading slashes are dropped, but other empty names are kept: "/A//B" gives "A", "", "B", and an
// empty path gives one empty part. The views point into the caller's characters and last only as
// long as those do.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t start = 0;
    // The <= gives "A/" a last empty part: start equals the size after the slash, so one more
    // round runs. Without a further slash, start ends up past the size and the loop stops.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Looks at direct children only. Among live siblings with the same name the first one wins.
GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
    const Transform& t = parent.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.IsAlive() && child.GetName() == name) return &child;
    }
    return nullptr;
}

// Roots sharing a name are each tried, so "Canvas/Key4" is still found when the first "Canvas" has
// no such child. Below the root there is no backtracking. Reads parts[0], so parts must not be
// empty.
GameObject* FindInRoots(const std::vector<GameObject*>& roots, const std::vector<std::string_view>& parts) {
    for (GameObject* root : roots) {
        if (!root->IsAlive() || root->GetName() != parts[0]) continue;
        GameObject* at = root;
        for (std::size_t i = 1; at && i < parts.size(); ++i) at = ChildNamed(*at, parts[i]);
        if (at) return at;
    }
    return nullptr;
}

}  // namespace

TestDriver::TestDriver(HeadlessBackend& backend) : headless(backend) {}

// Hooks still registered are removed here, so their callbacks don't run after the driver and
// whatever they captured are gone.
TestDriver::~TestDriver() {
    for (Engine::HookId id : hooks) headless.engine().RemoveHook(id);
}

Engine& TestDriver::engine() const { return headless.engine(); }

bool TestDriver::SetStep(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return false;
    stepSeconds = seconds;
    return true;
}

void TestDriver::Step() { headless.Step(stepSeconds); }

void TestDriver::Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

int TestDriver::RunFor(double seconds) {
    // Written as a negation so that NaN also returns 0; seconds <= 0 would let it through.
    if (!(seconds > 0)) return 0;
    // A tolerance of a millionth of a step so that 1 s at 1/60 is 60 frames, not 61.
    const double exact = seconds / static_cast<double>(stepSeconds);
    // Rounds up to whole frames: 0.02 s at 1/60 is 1.2 steps, so 2 frames. A tiny positive time
    // can come out as 0 after the tolerance, which the next line lifts to 1.
    int frames = static_cast<int>(std::ceil(exact - 1e-6));
    frames = std::max(frames, 1);
    Run(frames);
    return frames;
}

bool TestDriver::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    if (predicate()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (predicate()) return true;
    }
    return false;
}

std::int64_t TestDriver::framesRun() const { return headless.framesStepped(); }

bool TestDriver::QuitRequested() const { return headless.QuitRequested(); }

Engine::HookId TestDriver::OnPhase(FramePhase phase, std::function<void()> fn) {
    Engine::HookId id = headless.engine().AddHook(phase, std::move(fn));
    hooks.push_back(id);
    return id;
}

void TestDriver::RemovePhaseHook(Engine::HookId id) {
    auto it = std::find(hooks.begin(), hooks.end(), id);
    // An id this driver did not add, or has already removed, is ignored.
    if (it == hooks.end()) return;
    hooks.erase(it);
    headless.engine().RemoveHook(id);
}

GameObject* TestDriver::FindObject(std::string_view path) const {
    const std::vector<std::string_view> parts = SplitPath(path);
    // An empty name is refused rather than matched against an object whose name is empty.
    if (parts.empty() || std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); })) {
        return nullptr;
    }
    for (int i = 0, n = SceneManager::sceneCount(); i < n; ++i) {
        if (Scene* scene = SceneManager::GetSceneAt(i)) {
            if (GameObject* found = FindInRoots(scene->GetRootGameObjects(), parts)) return found;
        }
    }
    return FindInRoots(SceneManager::PersistentScene().GetRootGameObjects(), parts);
}

std::optional<Vector2> TestDriver::ScreenPointOf(std::string_view path, std::string* error) const {
    auto fail = [&](std::string why) -> std::optional<Vector2> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    GameObject* object = FindObject(path);
    if (!object) return fail("no object at '" + std::string(path) + "'");
    if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
        // A rect without a canvas fails here and does not fall back to the camera.
        if (!rect->canvas()) return fail("'" + std::string(path) + "' is not on a canvas");
        return rect->GetScreenRect().center();
    }
    const Camera* camera = Camera::main();
    if (!camera) return fail("no main camera to see '" + std::string(path) + "'");
    const Vector3 screen = camera->WorldToScreenPoint(object->transform().position());
    // The camera's y counts up from the bottom, so it is flipped: at height 640, y 600 becomes 40.
    return Vector2{screen.x, static_cast<float>(headless.height()) - screen.y};
}

std::optional<std::string> TestDriver::TextAt(std::string_view path, std::string* error) const {
    GameObject* object = FindObject(path);
    if (!object) {
        if (error) *error = "no object at '" + std::string(path) + "'";
        return std::nullopt;
    }
    const Text* text = object->GetComponent<Text>();
    if (!text) text = object->GetComponentInChildren<Text>(true);
    if (!text) {
        if (error) *error = "no Text at '" + std::string(path) + "' or in its children";
        return std::nullopt;
    }
    return text->text;
}

void TestDriver::Tap(float x, float y) {
    headless.QueueTap({x, y});
    Run(2);
}

bool TestDriver::Tap(std::string_view path, std::string* error) {
    const GameObject* object = FindObject(path);
    // FindObject also returns inactive objects, so they are refused here. A missing object passes
    // on to ScreenPointOf, which writes the reason.
    if (object && !object->activeInHierarchy()) {
        if (error) *error = "'" + std::string(path) + "' inactive";
        return false;
    }
    std::optional<Vector2> point = ScreenPointOf(path, error);
    if (!point) return false;
    Tap(point->x, point->y);
    return true;
}

void TestDriver::Click(float x, float y) {
    headless.QueueClick({x, y});
    Run(2);
}

void TestDriver::Drag(Vector2 from, Vector2 to, int moveFrames) {
    moveFrames = std::max(moveFrames, 1);
    headless.QueueSwipe(from, to, moveFrames);
    // One frame for the touch down and one for the lift are added: 5 move frames run 7.
    Run(moveFrames + 2);
}

void TestDriver::Hold(Vector2 at, double seconds) {
    // At 1/60, 0.5 s gives 30 frames: one Began and 29 Stationary steps, then Ended, so 31 frames
    // run. Zero or negative time still holds for one frame.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / static_cast<double>(stepSeconds) - 1e-9)));
    std::vector<ScriptedTouchStep> steps;
    steps.push_back({TouchPhase::Began, at});
    for (int i = 1; i < frames; ++i) steps.push_back({TouchPhase::Stationary, at});
    steps.push_back({TouchPhase::Ended, at});
    int id = 0;
    headless.QueueTouch(id, std::move(steps));
    Run(frames + 1);
}

bool TestDriver::Press(std::string_view inputName, int heldFrames, std::string* error) {
    const InputMap& map = Input::inputMap();
    heldFrames = std::max(heldFrames, 1);
    // Buttons are looked up before axes, so a name used by both presses the button.
    if (const int b = map.FindButton(inputName); b >= 0) {
        const InputButton& button = map.buttons[static_cast<std::size_t>(b)];
        if (!button.keys.empty()) {
            headless.QueueKeyPress(button.keys.front(), heldFrames);
        } else {
            // The mouse button is set directly rather than queued, so it must be released by hand,
            // and the extra frame lets the game see the release.
            headless.SetMouseButton(button.mouseButton, true);
            Run(heldFrames);
            headless.SetMouseButton(button.mouseButton, false);
            Run(1);
            return true;
        }
        Run(heldFrames + 1);
        return true;
    }
    if (const int a = map.FindAxis(inputName); a >= 0) {
        const InputAxis& axis = map.axes[static_cast<std::size_t>(a)];
        // The negative key is used only when the axis has no positive one.
        const KeyCode key = !axis.positive.empty() ? axis.positive.front() : axis.negative.front();
        headless.QueueKeyPress(key, heldFrames);
        Run(heldFrames + 1);
        return true;
    }
    if (error) *error = "no input named \"" + std::string(inputName) + "\" in the game's input map";
    return false;
}

const std::deque<LogLine>& TestDriver::LogLines() const { return Log::Lines(); }

bool TestDriver::LogContains(std::string_view text) const { return Log::Contains(text); }

bool TestDriver::LogContains(LogLevel level, std::string_view text) const { return Log::Contains(level, text); }

std::size_t TestDriver::LogCount(std::string_view text) const {
    const auto& lines = Log::Lines();
    // Counts lines, not occurrences: a line holding the text twice counts once.
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [text](const LogLine& line) { return line.text.find(text) != std::string::npos; }));
}

std::vector<std::string> TestDriver::LogTexts(LogLevel minimum) const {
    std::vector<std::string> out;
    for (const LogLine& line : Log::Lines()) {
        // Compares enumerator values, so LogLevel must stay ordered from least to most severe.
        if (static_cast<int>(line.level) >= static_cast<int>(minimum)) out.push_back(line.text);
    }
    return out;
}

void TestDriver::ClearLog() { Log::Clear(); }

}  // namespace engine

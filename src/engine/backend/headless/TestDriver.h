#pragma once
// TestDriver: what a test (or a replay script) does to a headless game — step frames, tap
// things by their path, find objects, read the log.
//
//   HeadlessWorld world({.gameDir = "games/demo"});
//   world.driver().Run(10);
//   world.driver().Tap("Canvas/Key4");
//   EXPECT_EQ(world.driver().TextAt("Canvas/Display"), "4");
//
// Paths name scene objects: a root object's name, then child names ("Canvas/Key4/Label");
// loaded scenes are searched in load order, then the persistent objects; inactive objects are
// found too. The screen point of a path is the centre of its UI rect when the object has a
// RectTransform, otherwise its world position through the main camera. Screen points here
// are pixels with the origin at the top-left.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class HeadlessBackend;

class TestDriver {
public:
    static constexpr float kDefaultStep = 1.0f / 60.0f;

    explicit TestDriver(HeadlessBackend& backend);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    HeadlessBackend& backend() const { return headless; }
    Engine& engine() const;

    // ---- frames ----
    // The real seconds of one frame (default 1/60). Values <= 0, NaN or infinite are refused.
    bool SetStep(float seconds);
    float step() const { return stepSeconds; }
    void Step();
    void Run(int frames);
    // As many whole frames as cover `seconds` of real time at the current step (at least
    // one for any positive time). Returns the number of frames run.
    int RunFor(double seconds);
    // Steps until `predicate` holds (checked before the first frame and after each one), at
    // most maxFrames frames. True when it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    std::int64_t framesRun() const;
    bool QuitRequested() const;

    // Runs `fn` at that phase of every frame until removed (or the driver ends).
    Engine::HookId OnPhase(FramePhase phase, std::function<void()> fn);
    void RemovePhaseHook(Engine::HookId id);

    // ---- finding ----
    GameObject* FindObject(std::string_view path) const;
    // The screen point (origin top-left) a tap on `path` aims at; nullopt with a reason when
    // the object is missing or has no rect and no main camera sees it.
    std::optional<Vector2> ScreenPointOf(std::string_view path, std::string* error = nullptr) const;
    // The text shown by the Text at `path` or, failing that, in its children; nullopt (with a
    // reason) when there is none.
    std::optional<std::string> TextAt(std::string_view path, std::string* error = nullptr) const;

    // ---- input ----
    // A tap at a screen point: press on the next frame, release on the one after; runs both.
    void Tap(float x, float y);
    // A tap on the object at `path` (see ScreenPointOf). False, with a reason and no frames
    // run, when the object is missing or inactive or has no screen point.
    bool Tap(std::string_view path, std::string* error = nullptr);
    // The same with the mouse (button 0).
    void Click(float x, float y);
    // A one-finger drag: down at `from`, `moveFrames` frames of movement to `to`, lifted there;
    // runs until the finger is up.
    void Drag(Vector2 from, Vector2 to, int moveFrames);
    // A finger held still at a point for `seconds` of real time (at least one frame), then
    // lifted; runs until the finger is up.
    void Hold(Vector2 at, double seconds);
    // A press of a named input of the game's map: its first key (or its mouse button) down for
    // `heldFrames` frames, then up; runs until released. False with a reason for a name the map
    // lacks (nothing runs then).
    bool Press(std::string_view inputName, int heldFrames, std::string* error = nullptr);

    // ---- log ----
    const std::deque<LogLine>& LogLines() const;
    bool LogContains(std::string_view text) const;
    bool LogContains(LogLevel level, std::string_view text) const;
    // Lines containing `text` (any level).
    std::size_t LogCount(std::string_view text) const;
    // Texts of the lines of at least this level, oldest first.
    std::vector<std::string> LogTexts(LogLevel minimum = LogLevel::Info) const;
    void ClearLog();

private:
    HeadlessBackend& headless;
    float stepSeconds = kDefaultStep;
    std::vector<Engine::HookId> hooks;
};

}  // namespace engine

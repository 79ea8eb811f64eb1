/*
 * Ties the current-engine pointer, the World and a process-wide list of reset hooks into one
 * lifetime. Construction publishes the engine and builds the World before the hooks run, so they
 * can already use both. Destruction tears the World down first and restores the previous engine
 * last, so nested engines must be destroyed in reverse order of creation. Frame work and frame
 * hooks are forwarded to the World.
 */
#include "engine/Engine.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace engine {

namespace detail {
int& NextInstanceId();
}

namespace {

Engine* gCurrent = nullptr;

struct ResetHook {
    Engine::HookId id;
    std::function<void()> fn;
};

// Allocated once and not freed, so the list stays usable while other statics are destroyed at
// exit.
std::vector<ResetHook>& ResetHooks() {
    static auto* hooks = new std::vector<ResetHook>();
    return *hooks;
}

Engine::HookId& NextResetHookId() {
    static Engine::HookId next = 1;
    return next;
}

void RunResetHooks() {
    auto& hooks = ResetHooks();
    // By index: a hook may register further hooks.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        // Copied because a hook that registers another can reallocate the vector and destroy the
        // function being run.
        std::function<void()> fn = hooks[i].fn;
        if (fn) fn();
    }
}

}  // namespace

Engine::Engine() : previous(gCurrent) {
    detail::NextInstanceId() = 1;
    gCurrent = this;
    worldPtr = std::make_unique<World>();
    RegisterEngineTypes();
    RunResetHooks();
}

Engine::~Engine() {
    // Callbacks run during teardown may still use the engine, so it stays whole until then.
    worldPtr->Teardown();
    worldPtr.reset();
    // The World is gone here though Current() still returns this engine, so reset hooks must not
    // use world().
    RunResetHooks();
    gCurrent = previous;
}

Engine& Engine::Current() {
    if (!gCurrent) {
        std::fputs("engine: no Engine exists (create one before using the engine layer)\n", stderr);
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

void Engine::Step(float dt) { worldPtr->Step(dt); }

std::int64_t Engine::frameCount() const { return worldPtr->clock.frame; }

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    return worldPtr->AddHook(phase, std::move(hook), nullptr);
}

void Engine::RemoveHook(HookId id) { worldPtr->RemoveHook(id); }

Engine::HookId Engine::AddSystem(FramePhase phase, FrameSystem* system) {
    if (!system) return 0;
    return worldPtr->AddHook(phase, nullptr, system);
}

void Engine::RemoveSystem(FrameSystem* system) { worldPtr->RemoveSystem(system); }

Engine::HookId Engine::AddResetHook(std::function<void()> hook) {
    HookId id = NextResetHookId()++;
    ResetHooks().push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveResetHook(HookId id) {
    std::erase_if(ResetHooks(), [id](const ResetHook& h) { return h.id == id; });
}

}  // namespace engine

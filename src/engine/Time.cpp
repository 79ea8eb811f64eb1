/*
 * Answers time queries from the Clock held by the current World and writes settings back to it.
 * The world is looked up afresh on each call, so readings follow whichever world is current.
 * Without one, getters return fixed fallbacks and setters do nothing. Nothing here advances the
 * clock; it only selects, narrows or validates its values.
 */
#include "engine/Time.h"

#include <cmath>

#include "engine/World.h"

namespace engine {

namespace {
const Clock* Get() {
    World* w = World::TryGet();
    return w ? &w->clock : nullptr;
}
Clock* GetMutable() {
    World* w = World::TryGet();
    return w ? &w->clock : nullptr;
}
}  // namespace

double Time::timeAsDouble() {
    const Clock* c = Get();
    if (!c) return 0;
    // Inside a fixed step game time is the fixed clock, so code shared by both kinds of update
    // needs no branch of its own.
    return c->inFixedStep ? c->fixedTime : c->time;
}

float Time::time() { return static_cast<float>(timeAsDouble()); }

float Time::deltaTime() {
    const Clock* c = Get();
    if (!c) return 0;
    return c->inFixedStep ? c->fixedDeltaTime : c->deltaTime;
}

float Time::unscaledTime() {
    const Clock* c = Get();
    return c ? static_cast<float>(c->unscaledTime) : 0.0f;
}

float Time::unscaledDeltaTime() {
    const Clock* c = Get();
    return c ? c->unscaledDeltaTime : 0.0f;
}

double Time::realtimeAsDouble() {
    const Clock* c = Get();
    return c ? c->realtime : 0.0;
}

float Time::realtimeSinceStartup() { return static_cast<float>(realtimeAsDouble()); }

float Time::timeScale() {
    const Clock* c = Get();
    return c ? c->timeScale : 1.0f;
}

void Time::SetTimeScale(float scale) {
    Clock* c = GetMutable();
    if (!c) return;
    // The comparison is false for NaN as well as for negatives, so what gets stored is finite and
    // at least 0: -2, NaN and infinity all store 0.
    c->timeScale = scale > 0 && std::isfinite(scale) ? scale : 0.0f;
}

float Time::fixedDeltaTime() {
    const Clock* c = Get();
    return c ? c->fixedDeltaTime : 0.02f;
}

void Time::SetFixedDeltaTime(float seconds) {
    Clock* c = GetMutable();
    // Writing !(seconds > 0) instead of seconds <= 0 also catches NaN. A refused value leaves the
    // previous step in force.
    if (!c || !(seconds > 0) || !std::isfinite(seconds)) return;
    c->fixedDeltaTime = seconds;
}

float Time::fixedTime() {
    const Clock* c = Get();
    return c ? static_cast<float>(c->fixedTime) : 0.0f;
}

bool Time::inFixedTimeStep() {
    const Clock* c = Get();
    return c && c->inFixedStep;
}

float Time::maximumDeltaTime() {
    const Clock* c = Get();
    return c ? c->maximumDeltaTime : 1.0f / 3.0f;
}

void Time::SetMaximumDeltaTime(float seconds) {
    Clock* c = GetMutable();
    if (!c || !(seconds > 0) || !std::isfinite(seconds)) return;
    c->maximumDeltaTime = seconds;
}

std::int64_t Time::frameCount() {
    const Clock* c = Get();
    return c ? c->frame : 0;
}

bool Time::IsGameRunning() {
    const Clock* c = Get();
    return c && c->gameRunning;
}

void Time::SetGameRunning(bool running) {
    if (Clock* c = GetMutable()) c->gameRunning = running;
}

}  // namespace engine

/*
 * Drives a PlayableDirector as one step of an action list. AssignValues resolves the director and
 * the objects to bind, then Run plays, resumes, pauses or stops it. For a waiting play, Run is
 * entered a second time with isRunning set, and that call ends the play through Finish.
 * PrepareDirector and PrepareDirectorEnd tell the bound characters when the timeline takes them
 * and lets them go, while cameraOff remembers that this action switched the camera off.
 */
#include "actions/TimelineActions.h"

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "camera/MainCamera.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "engine/media/Camera.h"
#include "motion/Char.h"
#include "motion/Player.h"

namespace Kelv {

namespace {

// A track with nothing bound, or bound to an object without a Char, is passed over.
void TellCharacter(engine::PlayableDirector& director, std::size_t track, bool entering) {
    engine::GameObject* bound = director.GetGenericBinding(track);
    Char* character = bound ? bound->GetComponent<Char>() : nullptr;
    if (!character) return;
    if (entering) {
        character->OnEnterTimeline(director, static_cast<int>(track));
    } else {
        character->OnExitTimeline(director, static_cast<int>(track));
    }
}

// Counts 0 without a timeline, so the loops over tracks need no check of their own.
std::size_t TrackCount(const engine::PlayableDirector& d) {
    return d.playableAsset ? d.playableAsset->outputTrackCount() : 0;
}

}  // namespace

void SetMainCameraRendering(bool on) {
    MainCamera* main = ViriZeredoz::mainCamera();
    if (!main) return;
    for (engine::Camera* camera : main->gameObject().GetComponents<engine::Camera>()) camera->SetEnabled(on);
}

ActionTimeline::ActionTimeline() {
    category = ActionCategory::Engine;
    title = "Control Timeline";
}

void ActionTimeline::AssignValues(ParameterList* parameters) {
    runtimeDirector = AssignFile<engine::PlayableDirector>(parameters, directorParameterID, directorConstantID,
                                                           director.Get());
    for (BindingData& binding : newBindings) {
        // A player binding that finds no Player keeps the object it held before.
        if (!binding.isPlayer) {
            binding.gameObject = AssignFile(parameters, binding.parameterID, binding.constantID, binding.gameObject.Get());
        } else if (Player* player = ViriZeredoz::player()) {
            binding.gameObject = &player->gameObject();
        } else {
            KelvDebug::LogWarning("Cannot bind timeline track to Player, because no Player was found!",
                                  runtimeDirector.Get());
        }
    }
}

void ActionTimeline::PrepareDirector() {
    engine::PlayableDirector* d = runtimeDirector.Get();
    if (!d) return;
    if (newTimeline) {
        if (d->playableAsset) {
            // The old bindings are collected before the swap and put back by index: with three old
            // tracks and two new ones, the third binding is dropped.
            std::vector<engine::GameObject*> old;
            for (std::size_t i = 0; i < TrackCount(*d); ++i) old.push_back(d->GetGenericBinding(i));
            d->SetPlayableAsset(newTimeline);
            for (std::size_t i = 0; i < TrackCount(*d) && i < old.size(); ++i) {
                if (old[i]) d->SetGenericBinding(i, old[i]);
            }
        } else {
            d->SetPlayableAsset(newTimeline);
        }
    }
    // Runs after the swap, so the indices are those of the new timeline and the characters told
    // are the ones finally bound. Tracks beyond the end of newBindings keep their binding.
    for (std::size_t i = 0; i < TrackCount(*d); ++i) {
        if (updateBindings && i < newBindings.size() && newBindings[i].gameObject)
            d->SetGenericBinding(i, newBindings[i].gameObject.Get());
        TellCharacter(*d, i, true);
    }
}

void ActionTimeline::PrepareDirectorEnd() {
    engine::PlayableDirector* d = runtimeDirector.Get();
    if (!d) return;
    for (std::size_t i = 0; i < TrackCount(*d); ++i) TellCharacter(*d, i, false);
}

void ActionTimeline::SetCamera(bool on) {
    if (!disableCamera) return;
    // Switching on acts only after this action's own switching off, so a play that never touched
    // the camera cannot turn on one that something else disabled.
    if (!on) cameraOff = true;
    if (on && !cameraOff) return;
    SetMainCameraRendering(on);
    if (on) cameraOff = false;
}

float ActionTimeline::Finish() {
    SetCamera(true);
    PrepareDirectorEnd();
    isRunning = false;
    return 0;
}

float ActionTimeline::Run() {
    if (isRunning) return Finish();
    engine::PlayableDirector* d = runtimeDirector.Get();
    if (!d) return 0;
    if (method == ActionDirectorMethod::Stop) {
        // Goes round SetCamera on purpose: the play that switched the camera off is usually
        // another action, whose cameraOff cannot be seen here, and this one's would block the
        // call.
        if (disableCamera) {
            SetMainCameraRendering(true);
            cameraOff = false;
        }
        if (pause) {
            d->Pause();
        } else {
            PrepareDirectorEnd();
            d->SetTime(d->duration());
            d->Stop();
        }
        return 0;
    }
    // Only a restart goes through PrepareDirector, so a resumed director gets neither the new
    // timeline nor the new bindings.
    if (restart) {
        PrepareDirector();
        d->SetTime(0);
        d->Play();
    } else {
        d->Resume();
    }
    if (!willWait) return 0;
    isRunning = true;
    SetCamera(false);
    // Read after Play or Resume, so it counts from the director's present position: a length of 10
    // resumed at 4 waits 6.
    const float left = static_cast<float>(d->duration() - d->time());
    // Nothing left to wait for: end now, as after the wait.
    if (!(left > 0)) return Finish();
    return left;
}

void ActionTimeline::Skip() {
    engine::PlayableDirector* d = runtimeDirector.Get();
    if (!d) return;
    SetCamera(true);
    if (method == ActionDirectorMethod::Stop) {
        if (pause) {
            d->Pause();
        } else {
            d->Stop();
        }
        return;
    }
    // A looping timeline has no end to jump to, so a skip leaves it playing.
    if (d->extrapolationMode == engine::DirectorWrapMode::Loop) {
        if (restart) {
            PrepareDirector();
            d->Play();
        } else {
            d->Resume();
        }
        return;
    }
    PrepareDirectorEnd();
    d->Stop();
    d->SetTime(d->duration());
}

void ActionTimeline::Reset(ActionList* actionList) {
    // A reset during the wait is handled as a skip: a timeline that does not loop is stopped and
    // its time set to the end. Outside a wait the director is left alone.
    if (isRunning) {
        isRunning = false;
        Skip();
    }
    Action::Reset(actionList);
}

void RegisterTimelineActions() {
    RegisterAction<ActionTimeline>("ActionTimeline")
        .Summary("Control Timeline: plays or stops a director's timeline, optionally swapping and rebinding it.")
        .Rule([](const ActionTimeline& a, engine::loader::Checker& check) {
            if (a.directorParameterID < 0) DataRules::ConstantIDExists(check, "directorConstantID", a.directorConstantID);
            engine::loader::Checker::Scope list(check, "newBindings");
            for (std::size_t i = 0; i < a.newBindings.size(); ++i) {
                const BindingData& b = a.newBindings[i];
                // These entries get their object from the player or a parameter, so their
                // constantID is not used as the source.
                if (b.isPlayer || b.parameterID >= 0) continue;
                engine::loader::Checker::Scope entry(check, i);
                DataRules::ConstantIDExists(check, "constantID", b.constantID);
            }
        });
}

}  // namespace Kelv

/*
 * Two independent calls for bindings: one activates the effect object, the other runs the sound
 * list.
 */
#include "game/props/ParticleOn.h"

#include "game/puzzles/PuzzleSupport.h"

void ParticleOn::GetNextObj() {
    if (engine::GameObject* effect = _particle.Get()) effect->SetActive(true);
}

void ParticleOn::RunAsset() { PuzzleSupport::Run(_sound); }

/*
 * Applies the sorting once, in Start; a later change of sortingOrder is not passed on.
 */
#include "play/ParticleSorting.h"

#include "engine/object.h"
#include "engine/particles.h"

void ParticleSorting::Start() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    particles->SetSortingLayerID(2);
    particles->sortingOrder = sortingOrder;
}

// EffectQuality: how much of their full particle rate the game's effects emit at the quality preset
// in force, so the Low preset shows thinner smoke and dust instead of emitters that starve each
// other of the renderer's particle budget.
#pragma once

namespace sw {

class World;

// The share of full emission at the low preset.
inline constexpr float kLowPresetParticleShare = 0.4f;

// 1 at Medium and High (and without graphics settings), kLowPresetParticleShare at Low.
[[nodiscard]] float particleShare(const World& world);

}  // namespace sw

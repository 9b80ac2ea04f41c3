// Material: a shared surface description (colour, emission, texture offset, shader keywords).
// Renderers that name the same material share it, so switching a keyword lights every lamp using it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resource.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace sw {

enum class MaterialShader { Lit, Unlit, Sky };

class Material : public Resource {
public:
    static constexpr std::string_view kTypeName = "Material";
    // Keyword that turns the emission colour on.
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

    explicit Material(std::string name, MaterialShader shaderKind = MaterialShader::Lit, Color baseColor = Color::white())
        : Resource(std::move(name)), shader(shaderKind), color(baseColor) {}
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    [[nodiscard]] bool isKeywordEnabled(std::string_view keyword) const;
    // Emission as drawn: the emission colour while "_EMISSION" is on, else black.
    [[nodiscard]] Color activeEmission() const;

    // Sky materials: cloud cover (0 clear to 1 overcast) and the distance in metres where the
    // distance fog, in the horizon colour, hides everything (the ground's far edge included).
    float skyClouds = 0.3f;
    float skyFogEnd = 170.0f;
    // Sky materials: the sun's light under this sky, multiplying every directional light's colour
    // (a low orange sun at dusk, a dim grey one under cloud).
    Color skySunTint = Color::white();

    MaterialShader shader = MaterialShader::Lit;
    Color color = Color::white();
    Color emissionColor = Color::black();
    Vec2 mainTextureOffset;
    // How often the texture repeats across texture coordinates 0..1 (before the renderer's own tiling).
    Vec2 mainTextureScale{1.0f, 1.0f};
    // Sky materials: zenith and horizon colours of the gradient, and the ground colour below it.
    Color skyTop = Color::rgba8(70, 130, 200);
    Color skyHorizon = Color::rgba8(200, 220, 235);
    Color skyGround = Color::rgba8(110, 110, 100);
    // Name of a sprite resource used as this material's texture, or empty. Drawn colour is the
    // texture's times `color`; texture coordinates are uv * mainTextureScale + mainTextureOffset.
    std::string textureName;
    // Name of a sprite resource holding a tangent-space normal map that goes with the texture (same
    // texture coordinates), or empty. Drawn at the quality presets that allow normal maps.
    std::string normalMapName;

private:
    std::vector<std::string> keywords_;
    bool emissionOn_ = false;  // kEmissionKeyword is among keywords_: the gather asks per renderer and frame
};

}  // namespace sw

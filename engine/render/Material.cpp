/*
 * Keeps a material's keyword list free of duplicates and mirrors the emission keyword in a flag,
 * so activeEmission answers without searching the strings.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace sw {

void Material::enableKeyword(std::string_view keyword) {
    if (!isKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
    if (keyword == kEmissionKeyword) emissionOn_ = true;
}

void Material::disableKeyword(std::string_view keyword) {
    // Disabling a keyword that is not in the list erases nothing, so repeated calls are harmless.
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
    if (keyword == kEmissionKeyword) emissionOn_ = false;
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

Color Material::activeEmission() const {
    return emissionOn_ ? emissionColor : Color::black();
}

}  // namespace sw

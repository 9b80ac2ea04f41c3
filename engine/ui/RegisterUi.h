#pragma once

namespace sw {

class TypeRegistry;

// Registers the UI components (Canvas, RectTransform, Text, Image, RawImage, Slider, CanvasGroup, Button,
// ButtonKey, KeyLabel, ButtonSounds).
void registerUiTypes(TypeRegistry& types);

}  // namespace sw

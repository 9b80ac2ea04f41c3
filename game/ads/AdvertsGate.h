// AdvertsGate: keeps a scene's advert controls out of the game's way. When the player has switched
// adverts off (stored "ads" of 1) it hides them at once and for good, in the menu and in every
// finish and failure menu; while the loading screen is up it hides them too, so the screen's
// percentage and tips are never covered.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class banner;

class AdvertsGate : public Component {
    SW_COMPONENT(AdvertsGate)
public:
    static void reflect(TypeBuilder<AdvertsGate>& t);

    void Start() override;
    void Update() override;

    // Reads the stored "ads" flag again and hides the controls when adverts are off. Bound to the
    // "Adverts off" button after giris.noads, so the change shows at once.
    void refresh();
    // True once the stored flag said adverts are off.
    [[nodiscard]] bool advertsOff() const { return off_; }

    std::vector<Ref<Object>> Controls;  // advert buttons, texts and holders to hide
    std::vector<Ref<banner>> Banners;   // banner components whose strips go with them
    Ref<Object> LoadingScreen;          // optional: while it is up, the controls give way

private:
    void apply();

    bool off_ = false;
    bool screenUp_ = false;
    std::vector<Ref<Object>> hidden_;  // controls the gate switched off, to bring back
};

}  // namespace sw

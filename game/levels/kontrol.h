// kontrol: shows or hides the menu's adverts by the stored "ads" flag when it starts, and holds the
// sky and graphics quality buttons of the settings.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Material;

class kontrol : public Component {
    SW_COMPONENT(kontrol)
public:
    static void reflect(TypeBuilder<kontrol>& t);

    void Start() override;

    // Sky material buttons: bir, iki, uc.
    void skydegis();
    void skydegis2();
    void skydegis3();
    // Graphics quality buttons: high (2), medium (1), low (0).
    void yuksek();
    void orta();
    void lows();

    Ref<Object> reklamlar;  // holder of the menu's advert objects
    Material* bir = nullptr;
    Material* iki = nullptr;
    Material* uc = nullptr;

private:
    void setSky(Material* sky);
    void setQuality(int level);
};

}  // namespace sw

// MenuFeedback: the menu's answers to its buttons. A status line says what a press did or why
// nothing happened (a locked level, a level still to come, no browser for "Rate", adverts off, the
// dozer unlock), and the sky and quality buttons show which one is in force. The buttons keep
// their own operations; each also calls the matching method here.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
class Image;
class Text;
class kontrol;

class MenuFeedback : public Component {
    SW_COMPONENT(MenuFeedback)
public:
    static void reflect(TypeBuilder<MenuFeedback>& t);

    void Start() override;
    void Update() override;

    // Shows message on the status line for StatusSeconds of real time.
    void say(std::string message);
    // A level row was pressed: says why it does not open when the mode has not unlocked it yet.
    void levelRow(std::string scene, int index, std::string name);
    // A row of a level that is not built yet was pressed.
    void comingSoon(std::string name);
    // After giris.rate: says the store page is opening, or that it cannot be opened here.
    void rated();
    // After giris.unlocklevels: says so and marks the button as done.
    void dozerUnlocked();
    // After giris.noads: says so (AdvertsGate hides the adverts themselves).
    void advertsOff();

    Ref<Text> Status;                       // the status line
    float StatusSeconds = 4.0f;             // real seconds a message stays
    Ref<kontrol> Sky;                       // holds the three sky materials of the sky buttons
    std::vector<Ref<Image>> SkyButtons;     // buttons of kontrol.bir, iki, uc, in that order
    std::vector<Ref<Image>> QualityButtons; // buttons of quality levels 0, 1, 2
    Color ChosenColor = Color::rgba8(46, 132, 206);
    Color NormalColor = Color::rgba8(90, 100, 118);
    Ref<Text> UnlockLabel;                  // the dozer unlock button's label

private:
    void markChoices();
    void markUnlocked();

    double shownUntil_ = -1.0;  // real time at which the status line clears; < 0: nothing shown
    int rateFailuresBefore_ = -1;  // the opener's failure count when Rate was pressed; -1: none pending
    double rateWatchUntil_ = 0.0;  // real time until which a late failure of the opener is reported
};

}  // namespace sw

// giris: the main menu's buttons for quitting, rating the game, switching adverts off and
// unlocking dozer levels.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class giris : public Component {
    SW_COMPONENT(giris)
public:
    static void reflect(TypeBuilder<giris>& t);

    // A pause in a level (time scale 0) survives the way back to the menu; the menu undoes it, so
    // the next level opened from here runs.
    void Start() override;

    // Quits the application.
    void cik();
    // Opens the game's page in the app store through the market link with the package identifier of the settings.
    void rate();
    // Switches adverts off for good: stores "ads" as 1 and flushes the store at once.
    void noads();
    // Sets the dozer mode's unlocked count to 30, whatever it held.
    void unlocklevels();

private:
    int ads = 1;  // not read by any operation
};

}  // namespace sw

// MainUtility: the first-run initialiser, in the main menu. A store without "FirstRun" gets the
// starting coins, experience 1, dozer count 1, the stock machine of every mode and the stock parts
// owned, and the first machine's colours; then "FirstRun" 3 marks it done, so it runs once.
#pragma once

#include "engine/core/Component.h"

namespace sw {

class ProgressStore;

template <class T>
class TypeBuilder;

class MainUtility : public Component {
    SW_COMPONENT(MainUtility)
public:
    static void reflect(TypeBuilder<MainUtility>& t);

    void Awake() override;

    // Initialises a store that has no "FirstRun" key; returns false and changes nothing otherwise.
    // Keys that already hold a value keep it (a store from a build before the garage keeps its
    // progress); the starting coins are added to any coins already there.
    static bool initialise(ProgressStore& store);
};

}  // namespace sw

// CouplingGuide: helps the player meet the trailer's coupling rule (the hitch within 0.1 m of the
// drawbar eye, then the coupling key). While the hitch is close it shows a bright marker and the
// distance left; inside the coupling window it says to press the key; after a coupling it shows
// "Coupled" for a moment. Near the trailer it keeps the reversing vehicle slow, so the window can
// be met without overshooting and shoving the trailer; while the vehicle reverses toward the eye in
// that range it eases the hitch sideways onto the eye's line (a few centimetres off would pass the
// 0.1 m window by, and no player steers that finely); and it holds the parked trailer's wheels with
// a parking brake, so an uncoupled trailer does not roll away.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Trailer;
class Rigidbody;
class WheelCollider;
class Image;
class Text;
class Object;

class CouplingGuide : public Component {
    SW_COMPONENT(CouplingGuide)
public:
    static void reflect(TypeBuilder<CouplingGuide>& t);

    // Updates the marker, the distance line and the cue.
    void Update() override;
    // Keeps the vehicle slow near the trailer, lines its hitch up with the eye while it reverses
    // there, and sets the trailer's parking brake.
    void FixedUpdate() override;

    // The text the guide shows for a hitch distance (metres) while uncoupled; ahead is true when the
    // drawbar eye lies ahead of the hitch (the vehicle reversed past it).
    [[nodiscard]] static std::string guideLine(float distanceM, float windowM, bool ahead = false);
    // The highest speed (m/s) allowed at a hitch distance, given the slow range and the two speed caps.
    [[nodiscard]] static float speedCap(float distanceM, float slowRangeM, float slowSpeed, float windowM,
                                        float windowSpeed);

    Ref<Trailer> trailer;                         // the coupling it guides (its two coupling points)
    Ref<Rigidbody> vehicle;                       // the towing vehicle's body, kept slow near the trailer
    std::vector<Ref<WheelCollider>> trailerWheels;  // braked while the trailer stands uncoupled
    Ref<Object> marker;                           // the bright marker shown while the hitch is close
    Ref<Image> markerImage;                       // its picture, yellow while close, green in the window
    Ref<Text> guideText;                          // the distance line and the cues
    float guideRange = 4.0f;       // metres: the guide shows inside this hitch distance
    float slowRange = 2.0f;        // metres: inside it the vehicle is held to slowSpeed
    float slowSpeed = 0.8f;        // m/s
    float windowSpeed = 0.25f;     // m/s inside the coupling window
    float parkBrake = 800.0f;      // N·m on each trailer wheel while uncoupled
    float cueSeconds = 2.5f;       // how long "Coupled" / "Uncoupled" shows
    float alignSpeed = 0.3f;       // m/s: the most the hitch is eased sideways while reversing in slowRange
    float alignRate = 2.0f;        // 1/s: sideways speed per metre the eye lies off the hitch's line

private:
    [[nodiscard]] float hitchDistance() const;
    // Whether the drawbar eye lies ahead of the hitch along the vehicle's forward axis.
    [[nodiscard]] bool eyeAhead() const;
    // Eases the reversing vehicle sideways toward the eye's line (FixedUpdate, inside slowRange).
    void alignHitch(Rigidbody& body) const;

    bool wasCoupled = false;  // coupling state at the previous frame
    float cueLeft = 0.0f;     // seconds the current cue still shows
    bool showing = true;      // this guide drew the marker or line last frame (true: clear them at start)
};

}  // namespace sw

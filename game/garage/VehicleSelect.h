// VehicleSelect: the garage screen. It shows one machine at a time on the turntable (a display
// model per mode), with its numbers, and offers buying and choosing it, its two colours, its
// upgrades, the parts of a road vehicle, the number plate's text and picture and the avatar.
// Every change goes to the progress store at once; the mode scenes read it when they load.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/ProgressKeys.h"

namespace sw {

class Object;
class Text;
class RawImage;
class Slider;
class Image;
class InputField;

template <class T>
class TypeBuilder;

class VehicleSelect : public Component {
    SW_COMPONENT(VehicleSelect)
public:
    static void reflect(TypeBuilder<VehicleSelect>& t);

    void Start() override;

    // Buttons: the mode tabs (0 crane, 1 forklift, 2 tractor, 3 dozer) and the machines of the mode.
    void ShowMode(int mode);
    void NextMachine();
    void PrevMachine();
    // Buttons: buy the shown machine for coins; use it in its mode's levels.
    void Buy();
    void Choose();
    // Buttons: paint the shown machine with palette colour i (body, second colour).
    void BodyColour(int i);
    void SecondColour(int i);
    // Buttons: paint the shown machine with the picker's colour (hue and shade sliders).
    void PickedBodyColour();
    void PickedSecondColour();
    // Keeps the picker's swatch in the colour its sliders give; takes a file dropped on a picture field.
    void Update() override;
    // The picker's colour, 0xRRGGBB, for a hue in degrees and a shade from 0 (dark) to 1 (light).
    [[nodiscard]] static std::uint32_t pickedColour(float hueDeg, float shade);
    // Buttons: the next step of an upgrade (0 engine, 1 top speed, 2 brakes).
    void BuyUpgrade(int kind);
    // Buttons: show the next option of a part kind (0 rims, 1 exhaust, 2 guard, 3 horn, 4 roof bar)
    // on the turntable; fit it, buying it first when it is not owned.
    void NextPart(int kind);
    void FitPart(int kind);
    // The number plate's text (from the plate entry when called without one).
    void SetPlateText(std::string text);
    void PlateTextFromEntry();
    // Takes a picture file for the shown machine's plate, or for the avatar.
    void ImportPlatePicture(std::string path);
    void ImportAvatar(std::string path);
    void PlatePictureFromEntry();
    void AvatarFromEntry();
    // Button: back to the main menu.
    void Back();

    std::array<Ref<Object>, 4> stands;  // display model of each mode's machines, in mode order
    Ref<Text> TitleText;
    Ref<Text> NumbersText;
    Ref<Text> CoinsText;
    Ref<Text> MessageText;
    Ref<Text> BuyLabel;
    Ref<Text> ChooseLabel;
    std::array<Ref<Text>, 3> UpgradeLabels;
    std::array<Ref<Text>, 5> PartLabels;
    std::array<Ref<Object>, 5> PartButtons;  // per part kind: shown when the machine takes the kind
    std::array<Ref<Object>, 5> FitButtons;
    Ref<Text> PlateLabel;
    Ref<InputField> plateEntry;
    Ref<InputField> plateFileEntry;  // a file dropped on the window while one of these has the focus
    Ref<InputField> avatarFileEntry; // fills it and ends its edit

    Ref<RawImage> PlatePicture;
    Ref<RawImage> AvatarPicture;
    Ref<Slider> hueSlider;    // 0..360 degrees
    Ref<Slider> shadeSlider;  // 0..1
    Ref<Image> pickerSwatch;

private:
    int shownMode = 0;     // mode index of kModeKeys
    int shownMachine = 0;  // global index of the machine on the turntable
    std::array<int, 5> previewPart{};
    // The parts rows' places (anchor heights) as the scene laid them out: the kinds a machine
    // takes fill them from the top, so a machine with fewer kinds shows no gaps.
    std::array<std::pair<float, float>, 5> partRowSlots{};
    void placePartRows(Mode mode);
    // The turntable shows the parts fitted on the shown machine until the player looks at others;
    // the plate field shows the machine's plate text.
    void resetPreview();
    void paintWith(int which, std::uint32_t rgb);
    void refresh();
    void showLooks();
    void say(std::string text);
    // A file dropped on a picture field: its path as the window gave it (the field shows only the
    // letters it can draw); taken by the field's end of edit.
    std::string droppedPath;
    [[nodiscard]] std::string entryPath(const InputField* field);
};

}  // namespace sw

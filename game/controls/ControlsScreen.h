// ControlsScreen: the controls screen (content/prefabs/controls_screen.json), opened from the
// menu's settings and from every pause menu. It lists every control of the machines in the scene
// (every control in the menu), a group per page with the keyboard key and the pad chord of each;
// a click on either and the next key or pad control (a shoulder held with it makes a chord) is the
// new one. A key another control has is shown with that control's name, and the player swaps the
// two or keeps the old key. Reset puts the page's group back to its defaults; the last page tunes
// steering, orbit camera and zoom, the dead zone and the touch layout. Every change is stored in
// the per-user settings and applied at once. While open it takes every key, so nothing else in
// the scene reacts to them; Escape cancels a capture, or closes the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/controls/ControlBindings.h"

namespace sw {

template <class T>
class TypeBuilder;
class ControlsApplier;
class Object;
class Text;

class ControlsScreen : public Component {
    SW_COMPONENT(ControlsScreen)
public:
    static void reflect(TypeBuilder<ControlsScreen>& t);

    // Takes the captured key while listening, Escape otherwise.
    void Update() override;
    // A screen taken away while open gives the keys back.
    void OnDisable() override;

    // Shows the screen at its first page (hiding hideWhileOpen).
    void Open();
    // Hides it and shows what it hid.
    void Close();
    void NextPage();
    void PreviousPage();
    // Waits for a new keyboard key / pad control for the control on row (0 = top).
    void RebindKey(int row);
    void RebindPad(int row);
    // The pending clash: the two controls swap keys / the old key is kept.
    void Swap();
    void Keep();
    // The page's group goes back to its defaults (on the tuning page: the tuning).
    void ResetPage();

    Ref<Object> panel;
    std::vector<Ref<Object>> hideWhileOpen;
    Ref<Text> pageTitle;
    Ref<Text> status;
    Ref<Object> clashChoice;  // Swap / Keep, shown while a clash waits
    std::vector<Ref<Object>> rows;
    std::vector<Ref<Text>> rowLabels;
    std::vector<Ref<Text>> rowKeys;
    std::vector<Ref<Text>> rowPads;
    std::vector<Ref<Object>> rowPadButtons;
    Ref<Text> keyHeader;  // over the key column: "Keyboard", or "Less" on the tuning page
    Ref<Text> padHeader;  // over the pad column: "Game controller", or "More"

    // Steps of the tuning page's - / + buttons.
    static constexpr float kSensitivityStep = 0.1f;
    static constexpr float kDeadZoneStep = 0.05f;
    static constexpr float kTouchStep = 0.1f;
    static constexpr int kTuningRows = 9;

private:
    struct Page {
        ControlGroup group = ControlGroup::Driving;
        std::vector<const ControlAction*> actions;
        int part = 0;   // 1-based part of its group, 0 when the group fits one page
        int parts = 0;
        bool tuning = false;
    };
    enum class Listening { None, Key, Pad };

    [[nodiscard]] ControlBindings& model();
    void buildPages();
    void show();
    void showTuning();
    void save();
    void finishCapture(std::optional<KeyCode> key, std::optional<PadChord> chord);
    void listenFor(int row, Listening what);
    void stopListening();
    void tune(int row, float direction);
    [[nodiscard]] const ControlAction* actionOn(int row) const;
    void setStatus(const std::string& text);

    ControlBindings own_;  // the menu's bindings, with no applier in the scene
    ControlsApplier* applier_ = nullptr;
    std::vector<Page> pages_;
    int page_ = 0;
    bool open_ = false;
    Listening listening_ = Listening::None;
    int listenRow_ = -1;
    KeyCode pendingShoulder_ = KeyCode::None;
    // A rebinding waiting for Swap or Keep.
    const ControlAction* clashFor_ = nullptr;
    std::optional<KeyCode> clashKey_;
    std::optional<PadChord> clashChord_;
};

}  // namespace sw

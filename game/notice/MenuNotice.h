// MenuNotice: a panel over the main menu that tells the player what the game could not do with the
// saved progress (moved aside, read-only, unreadable, not saving) or with the loading screen's scene
// list (unreadable, a mode without an entry), and offers to restore the last good copy of the
// progress. Shown when the menu starts and there is something to tell; hidden by its close button
// until the progress store has something new to say.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

class Text;
template <class T>
class TypeBuilder;

class MenuNotice : public Component {
    SW_COMPONENT(MenuNotice)
public:
    static void reflect(TypeBuilder<MenuNotice>& t);

    void Start() override;

    // Restore button: brings back the newest good backup copy, then reopens the menu so its level
    // lists show the restored progress.
    void Restore();
    // Close button: hides the panel; the same notice is not shown again this session.
    void Close();

    // What the panel says now; empty when all is well.
    [[nodiscard]] std::string noticeText() const;

    Ref<Object> panel;          // the whole panel, shown only with a notice
    Ref<Text> message;          // the notice text
    Ref<Object> restoreButton;  // shown only when a backup copy can be restored

private:
    void show();
};

}  // namespace sw

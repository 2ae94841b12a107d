#pragma once

#include "game/foundation/UiPanel.h"

namespace kestrel {

// The pause overlay over the match interface. The match goes on underneath; while the overlay is
// open the cursor is free, and closing it captures the cursor again on the desktop scheme.
class Pause : public UiPanel {
public:
    // A second overlay removes itself; the first frees the cursor.
    void Awake() override;
    // Opens on the score page.
    void Start() override;
    void OnDestroy() override;

    void HidePause();
    void OpenSettings();
    // Offline: back to the menu. Online: the records go to the results holder and the room is
    // left; leaving it loads the results.
    void GoToMenu();

    // The open overlay, or none.
    static Pause* Find();
    // The pause key: opens the overlay through the spawner, or hides the open one.
    static void Toggle();

private:
    bool duplicate = false;
    bool released = false;
};

}  // namespace kestrel

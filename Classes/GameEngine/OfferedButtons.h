#pragma once
// The buttons screens have offered for one purpose (the way on, the way back), newest last. The
// one that counts is the newest still on screen: in the running scene and shown, with every
// parent shown too, so a result panel's button counts only once its panel is up.
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/ui/widget.h"

class OfferedButtons {
public:
    void add(engine::Widget* button);
    engine::Widget* onScreen();

private:
    std::vector<engine::RefPtr<engine::Widget>> buttons_;
};

// In the running scene and shown, with every parent shown too.
bool isOnScreen(const engine::Widget* button);

// A touch goes down on the button's centre and lifts there in the same frame, through the
// ordinary touch dispatch, as a finger's tap would: a button that takes no touch yet lets it
// through to what lies under it (a tutorial waiting for a tap).
void tapAtCentre(engine::Widget* button, int touchId);

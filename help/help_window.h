// HelpWindow: three numbered steps, each a red caption over a screenshot, on
// one tall group box that the scroll bar moves up and down in the window.
#pragma once

#include "core/text.h"
#include "core/window_definition.h"

extern const WindowDefinition HelpWindow;

// The controls its handlers (and tests) reach; the definition takes its
// names from here.
namespace HelpWindowControls {
inline constexpr ControlName Panel{HelpWindow, "分组框1"};  // the group box the bar moves
inline constexpr ControlName ScrollBar{HelpWindow, "纵向滚动条1"};
}  // namespace HelpWindowControls

// The screenshots, JPEG files carried in the program.
extern const Bytes HelpPicture1;
extern const Bytes HelpPicture2;
extern const Bytes HelpPicture3;

// Sets the scroll range so that the last position shows the group box's
// bottom edge at the bottom of the scroll bar.
void HelpWindowCreated();
// Moves the group box up by the scroll bar's position.
void HelpScrolled();

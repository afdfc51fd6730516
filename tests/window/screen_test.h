// Shared by the test programs that run the toolkit on a real screen.
#pragma once

#include <wx/window.h>

#include <string>

// Saves a picture of the whole screen as FOLDER/NAME.png; nothing when no
// folder was given.
void KeepScreenshot(const std::string& folder, const std::string& name);

// Starts the toolkit as the program does, leaving it running when the last
// window closes; false when no display can be opened.
bool StartToolkit(char** argv);

// The first control of that class among a window's descendants, depth first.
template <typename Control>
Control* FindIn(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (auto* found = dynamic_cast<Control*>(child)) return found;
    if (auto* found = FindIn<Control>(child)) return found;
  }
  return nullptr;
}

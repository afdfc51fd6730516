// Builds a real, still hidden window from a definition with the Win32 API,
// and answers the messages its controls send: clicks, colours, scrolling,
// dragging by the background.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/window_definition.h"
#include "host/win32/pane/pane_control.h"

// A decoded picture as the screen takes it: bottom-up BGR rows padded to
// four bytes.
struct PictureState {
  BITMAPINFO info{};
  std::vector<unsigned char> pixels;
  PictureMode mode = PictureMode::NaturalAtTopLeft;
};

struct BuiltWindow {
  const WindowDefinition* definition = nullptr;
  HWND frame = nullptr;
  std::map<std::string, HWND, std::less<>> controls;  // by definition name (GBK)
  std::map<HWND, const ControlDefinition*> definitions;
  std::map<HWND, std::unique_ptr<PaneControl>> panes;
  std::map<HWND, PictureState> pictures;  // those whose picture could be decoded
  std::vector<HGDIOBJ> owned;             // fonts and brushes, freed with the window
  std::map<HWND, HBRUSH> backgrounds;     // by control, among `owned`
  std::function<void()> destroyed;        // after the frame and every control are gone
  ~BuiltWindow();
};

// Registers the window classes; once, before the first window.
void RegisterWindowClasses();
// Null when Windows could not create the window or one of its controls.
std::unique_ptr<BuiltWindow> BuildWindow(const WindowDefinition& definition);
// The built window a frame of ours belongs to; null for any other window.
BuiltWindow* BuiltWindowOf(HWND frame);

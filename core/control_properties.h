// The properties of controls that handlers read and write, and which kind of
// control has which, in which direction: one rule every host keeps.
#pragma once

#include "core/window_definition.h"

enum class TextProperty {
  Text,     // edit box: what it shows (read: absent when empty)
  Address,  // browser pane, write only: starts loading and returns at once
  // Browser pane, read only: the address of the window a page last asked
  // for on the user's click; absent before any.
  RequestedWindow,
};

enum class IntegerProperty {
  CurrentSelection,  // drop-down list, read: 0-based, -1 when none
  Minimum,           // scroll bar, write: the range changes, the position stays
  Maximum,           // scroll bar, write: likewise
  Position,          // scroll bar, read
  Height,            // any control, read: outer height
  Top,               // any control, write: moves it, left and size unchanged
};

enum class Access { Read, Write };

bool HasProperty(ControlKind kind, TextProperty property, Access access);
bool HasProperty(ControlKind kind, IntegerProperty property, Access access);

// UpdateWindow: tells the user a newer version is out and offers the
// download address the notice publishes. CheckNotice loads it modally; the
// program never goes on past it.
#pragma once

#include "core/window_definition.h"

extern const WindowDefinition UpdateWindow;

// The controls its handlers (and tests) reach; the definition takes its
// names from here.
namespace UpdateWindowControls {
inline constexpr ControlName AddressBox{UpdateWindow, "编辑框1"};
inline constexpr ControlName DownloadButton{UpdateWindow, "按钮1"};
}  // namespace UpdateWindowControls

// Shows the address of a fresh read of the notice in 编辑框1.
void UpdateWindowCreated();
// 按钮1: opens the address of another fresh read, then ends the program.
void DownloadClicked();

// MainWindow: the browser pane and, along its bottom edge, the address box,
// the channel list and the play and help buttons.
#pragma once

#include "core/window_definition.h"

extern const WindowDefinition MainWindow;

// The controls its handlers (and tests) reach, by the names the definition
// gives them; the definition takes its names from here.
namespace MainWindowControls {
inline constexpr ControlName BrowserPane{MainWindow, "超文本浏览框1"};
inline constexpr ControlName AddressBox{MainWindow, "编辑框1"};
inline constexpr ControlName ChannelList{MainWindow, "组合框1"};
inline constexpr ControlName PlayButton{MainWindow, "按钮1"};
inline constexpr ControlName HelpButton{MainWindow, "按钮2"};
// Hidden: nothing shows it.
inline constexpr ControlName NoticeButton{MainWindow, "按钮3"};
}  // namespace MainWindowControls

// The skin, the version check, then the channel prefixes.
void MainWindowCreated();
// 按钮1: plays the typed address through the picked channel.
void PlayClicked();
// 按钮2: opens HelpWindow.
void HelpClicked();
// 超文本浏览框1: a page asked for a window on the user's click.
void WindowRequested();

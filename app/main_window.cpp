#include "app/main_window.h"

#include <array>
#include <string_view>

#include "app/channel_prefixes.h"
#include "core/host.h"
#include "core/text_routines.h"
#include "help/help_window.h"
#include "notice/check_notice.h"
#include "notice/download_address.h"
#include "skin/apply_skin.h"

namespace {

using namespace MainWindowControls;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

constexpr std::array<std::string_view, 5> kChannelItems{"通道1", "通道2", "通道3", "通道4", "通道5"};

// Topmost first. 按钮3 stays hidden: nothing shows it.
const std::array<ControlDefinition, 11> kControls{{
    {.kind = ControlKind::PushButton, .name = NoticeButton.name, .left = 576, .top = 536, .width = 56,
     .height = 48, .visible = false, .text = "按钮", .onClicked = CheckNotice},
    {.kind = ControlKind::PushButton, .name = HelpButton.name, .left = 697, .top = 641, .width = 88,
     .height = 31, .text = "软件说明", .onClicked = HelpClicked},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签5", .left = 57, .top = 642,
     .width = 480, .height = 32, .text = "", .textColour = kRed},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签4", .left = 650, .top = 646,
     .width = 40, .height = 24, .text = "V3.4.2", .textColour = kBlack},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签3", .left = 544, .top = 646,
     .width = 88, .height = 24, .text = "反馈见官网", .textColour = kBlack},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签2", .left = 579, .top = 608,
     .width = 56, .height = 32, .text = "播放通道：", .textColour = kBlack},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签1", .left = 1, .top = 611,
     .width = 56, .height = 32, .text = "播放地址：", .textColour = kBlack},
    {.kind = ControlKind::DropDownList, .name = ChannelList.name, .left = 635, .top = 614, .width = 56,
     .height = 20, .textColour = kBlack, .backgroundColour = kWhite, .items = kChannelItems,
     .dropDownHeight = 160},
    {.kind = ControlKind::PushButton, .name = PlayButton.name, .left = 698, .top = 608, .width = 88,
     .height = 31, .text = "开始播放", .onClicked = PlayClicked},
    {.kind = ControlKind::EditBox, .name = AddressBox.name, .left = 57, .top = 611, .width = 519,
     .height = 29, .text = "", .textColour = kBlack, .backgroundColour = kWhite},
    {.kind = ControlKind::BrowserPane, .name = BrowserPane.name, .left = 0, .top = 6,
     .width = 816, .height = 600, .onWindowRequested = WindowRequested},
}};

std::int32_t CurrentChannel() {
  return TheHost().ReadInteger(ChannelList, IntegerProperty::CurrentSelection);
}

void PlayThrough(const Text& prefix) {
  const Text typed = TheHost().ReadText(AddressBox, TextProperty::Text);
  const Text address = JoinTexts(prefix, typed);  // exactly as typed: no trimming, no escaping
  TheHost().WriteText(BrowserPane, TextProperty::Address, address);
}

}  // namespace

const WindowDefinition MainWindow{
    .caption = "Varnelo",
    .width = 800,
    .height = 703,
    .resizable = false,
    .escapeCloses = true,
    .taskbarButton = true,
    .onCreated = MainWindowCreated,
    .controls = kControls,
};

// The skin first, so that the update window and message boxes are drawn in
// it too. On any other version than this build's, CheckNotice ends the
// program: the prefixes are never assigned and MainWindow never shows.
void MainWindowCreated() {
  ApplySkin(88);
  CheckNotice();
  AssignChannelPrefixes();
}

void PlayClicked() {
  if (CompareTexts(TheHost().ReadText(AddressBox, TextProperty::Text), ""_t) == 0) {
    TheHost().ShowMessage("请输入播放地址"_t);
    return;
  }
  if (CurrentChannel() == -1) {
    TheHost().ShowMessage("请选择播放通道！"_t);
    return;
  }
  // Five separate tests, each reading the selection afresh.
  if (CurrentChannel() == 0) PlayThrough(ChannelPrefix1);
  if (CurrentChannel() == 1) PlayThrough(ChannelPrefix2);
  if (CurrentChannel() == 2) PlayThrough(ChannelPrefix3);
  if (CurrentChannel() == 3) PlayThrough(ChannelPrefix4);
  if (CurrentChannel() == 4) PlayThrough(ChannelPrefix5);
}

// Modal and with no owner: MainWindow takes no input until HelpWindow closes.
void HelpClicked() { TheHost().LoadWindow(HelpWindow, true); }

// Parsing pages open advertising windows on every click. The pane keeps to
// its one page: a window the user asked for by a click opens in the default
// browser, as a new window of the original platform's browser control did,
// and only an http or https address goes to the shell, by the rule that
// guards the download button.
void WindowRequested() {
  const Text address = TheHost().ReadText(BrowserPane, TextProperty::RequestedWindow);
  if (IsSafeDownloadAddress(address)) TheHost().OpenInBrowser(address);
}

#include "notice/update_window.h"

#include <array>

#include "core/host.h"
#include "notice/download_address.h"

namespace {

using namespace UpdateWindowControls;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kViolet{144, 0, 255};

// Topmost first: the address box lies over the ends of both labels.
const std::array<ControlDefinition, 4> kControls{{
    {.kind = ControlKind::EditBox, .name = AddressBox.name, .left = 64, .top = 53, .width = 296,
     .height = 32, .text = "", .textColour = kBlack, .backgroundColour = kWhite,
     .readOnly = true, .lineBorder = kBlack},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签2", .left = 8, .top = 56,
     .width = 64, .height = 24, .text = "下载地址：", .textColour = kBlack},
    {.kind = ControlKind::PushButton, .name = DownloadButton.name, .left = 136, .top = 96, .width = 104,
     .height = 40, .text = "点击下载最新版", .onClicked = DownloadClicked},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签1", .left = 40, .top = 8,
     .width = 296, .height = 56, .text = "版本已更新，请下载最新版本。", .textColour = kViolet,
     .font = {.characterHeight = 21, .weight = 400}},
}};

// A new read: what 编辑框1 shows is not used. The address still shows as
// read, but only a web address reaches the shell.
void OpenDownloadAddress() {
  const Text address = ReadDownloadAddress();
  // The host's own "open", the runtime service the program has always used
  // here; the fallback page goes through the ShellExecuteA command the
  // program declares (OpenWithShell). Both end in the shell's "open", but a
  // declared command is looked up and called as the program declares it.
  if (IsSafeDownloadAddress(address)) TheHost().OpenInBrowser(address);
}

}  // namespace

const WindowDefinition UpdateWindow{
    .caption = "Varnelo",
    .width = 380,
    .height = 172,
    .resizable = false,
    .escapeCloses = true,
    .taskbarButton = true,
    .onCreated = UpdateWindowCreated,
    .controls = kControls,
};

void UpdateWindowCreated() {
  TheHost().WriteText(AddressBox, TextProperty::Text, ReadDownloadAddress());
}

void DownloadClicked() {
  OpenDownloadAddress();
  TheHost().EndProcess(0);  // never returns: the address was released before
}

/*
 * Lays out HelpWindow's eight controls and the two handlers that scroll them. A 1128-pixel group
 * box holds three caption-and-screenshot pairs beside a 400-pixel vertical scroll bar.
 * HelpWindowCreated replaces the bar's defined range with 0 to panel height minus bar height, read
 * from the host. Each change of position then makes HelpScrolled set the panel's top to minus that
 * position. The handlers share no state of their own, only the controls' properties through the
 * host.
 */
#include "help/help_window.h"

#include <array>
#include <cstdint>

#include "core/host.h"
#include "core/text_routines.h"

namespace {

constexpr Rgb kRed{255, 0, 0};
// Weight 700 is the usual bold.
constexpr Font kCaptionFont{.characterHeight = 14, .weight = 700};
using namespace HelpWindowControls;

// The name comes from HelpWindowControls, so the definition, the six children's parent field and
// the handlers all name the same group box.
constexpr std::string_view kPanel = Panel.name;

// Topmost first. The six controls in 分组框1 are placed relative to it. Each
// caption overlaps the top 8 pixels of the picture below it; captions 1 and
// 2 lie above their pictures, picture 3 above its caption.
const std::array<ControlDefinition, 8> kControls{{
    {.kind = ControlKind::PictureBox, .name = "图片框3", .parent = kPanel, .left = 8, .top = 703,
     .width = 560, .height = 416, .picture = &HelpPicture3, .pictureMode = PictureMode::Stretched},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签3", .parent = kPanel, .left = 8,
     .top = 688, .width = 584, .height = 23, .text = "3.实测。", .wordWrap = true,
     .textColour = kRed, .font = kCaptionFont},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签1", .parent = kPanel, .left = 12,
     .top = 8, .width = 396, .height = 23, .text = "1.打开你想观看芒果TV视频，然后将其地址复制。",
     .wordWrap = true, .textColour = kRed, .font = kCaptionFont},
    {.kind = ControlKind::PictureBox, .name = "图片框1", .parent = kPanel, .left = 8, .top = 23,
     .width = 560, .height = 232, .picture = &HelpPicture1,
     .pictureMode = PictureMode::NaturalAtTopLeft},
    {.kind = ControlKind::TransparentLabel, .name = "透明标签2", .parent = kPanel, .left = 8,
     .top = 256, .width = 584, .height = 23,
     .text = "2.打开Varnelo，粘贴视频地址选择播放通道开始播放即可观看。", .wordWrap = true,
     .textColour = kRed, .font = kCaptionFont},
    {.kind = ControlKind::PictureBox, .name = "图片框2", .parent = kPanel, .left = 8, .top = 271,
     .width = 560, .height = 416, .picture = &HelpPicture2, .pictureMode = PictureMode::Stretched},
    {.kind = ControlKind::GroupBox, .name = kPanel, .left = 0, .top = 0, .width = 576,
     .height = 1128, .text = ""},
    {.kind = ControlKind::VerticalScrollBar, .name = ScrollBar.name, .left = 576, .top = 0,
     .width = 16, .height = 400,
     .scroll = {.minimum = 1, .maximum = 100, .lineStep = 1, .pageStep = 10, .position = 1},
     .onPositionChanged = HelpScrolled},
}};

// Truncates toward zero, then narrows to 32 bits.
std::int32_t Whole(double value) { return static_cast<std::int32_t>(TruncateTowardZero(value)); }

}  // namespace

// The 576-pixel group box and the 16-pixel bar at 576 end at 592, inside the 610-pixel width.
const WindowDefinition HelpWindow{
    .caption = "Varnelo",
    .width = 610,
    .height = 448,
    .resizable = true,
    .escapeCloses = true,
    .taskbarButton = true,
    .dragAnywhere = true,
    .onCreated = HelpWindowCreated,
    .controls = kControls,
};

void HelpWindowCreated() {
  Host& host = TheHost();
  // Overrides the defined minimum of 1, so the lowest position leaves the panel's top at 0.
  host.WriteInteger(ScrollBar, IntegerProperty::Minimum, 0);
  const double panelHeight = host.ReadInteger(Panel, IntegerProperty::Height);
  const double barHeight = host.ReadInteger(ScrollBar, IntegerProperty::Height);
  // The heights are read from the host, not the definition, so any size they have by now is used.
  // With the defined ones, 1128 - 400 = 728.
  host.WriteInteger(ScrollBar, IntegerProperty::Maximum, Whole(panelHeight - barHeight));
}

void HelpScrolled() {
  const double position = TheHost().ReadInteger(ScrollBar, IntegerProperty::Position);
  // At position 728 the top is -728 and the panel's bottom edge is at 400, level with the bar's
  // bottom.
  TheHost().WriteInteger(Panel, IntegerProperty::Top, Whole(-position));
}

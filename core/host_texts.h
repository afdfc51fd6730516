// What a host itself says to the user, the same on every platform. GBK
// bytes, as every text of the program; each host shows them as they stand.
#pragma once

#include <string_view>

namespace HostTexts {
// The message box: its caption and its one button.
extern const std::string_view MessageCaption;
extern const std::string_view MessageOk;
// The fatal error box's caption: the program's name.
extern const std::string_view FatalCaption;
}  // namespace HostTexts

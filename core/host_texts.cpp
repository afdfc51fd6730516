#include "core/host_texts.h"

// Defined here rather than in the header: only the core is compiled with GBK
// literals, and a host's own sources are not.
const std::string_view HostTexts::MessageCaption = "信息：";
const std::string_view HostTexts::MessageOk = "确定";
const std::string_view HostTexts::FatalCaption = "Varnelo";

// GBK at the platform boundary: the program's texts are GBK bytes, Windows'
// wide entry points take UTF-16. Code page 936 is named, never the system's
// ANSI page, so that the texts read right on a Windows of any language.
#pragma once

#include <string>
#include <string_view>

std::wstring WideFromGbk(std::string_view bytes);
// What GBK cannot hold becomes '?', as in an ANSI control.
std::string GbkFromWide(std::wstring_view text);

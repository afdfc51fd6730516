/*
 * Converts between GBK bytes and wxString through the platform's wchar_t encoding, in both
 * directions.
 */
#include "host/desktop/gbk.h"

#include "host/desktop/code_page.h"

wxString FromGbk(std::string_view bytes) {
  static constexpr wchar_t kQuestionMark = L'?';
  // The fourth argument is passed as the question mark's wchar_t bytes, in the output's encoding.
  const std::string wide = ConvertCodePage(
      "WCHAR_T", "GBK", bytes,
      std::string_view(reinterpret_cast<const char*>(&kQuestionMark), sizeof kQuestionMark), 1);
  // The result is raw wchar_t bytes: 8 bytes with a 4-byte wchar_t make 2 characters.
  return wxString(reinterpret_cast<const wchar_t*>(wide.data()), wide.size() / sizeof(wchar_t));
}

std::string ToGbk(const wxString& text) {
  const std::wstring wide = text.ToStdWstring();
  return ConvertCodePage("GBK", "WCHAR_T",
                         std::string_view(reinterpret_cast<const char*>(wide.data()),
                                          wide.size() * sizeof(wchar_t)),
                         "?", sizeof(wchar_t));
}

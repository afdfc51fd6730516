// TextBetween with any text, any markers, any start and either case rule.
// What it cuts out lies in the text between the two markers, and the markers
// come back with their quote placeholder replaced.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/text_routines.h"
#include "fuzz/require.h"
#include "notice/text_between.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const Text text(input.ConsumeRandomLengthString());
  const Text leftGiven(input.ConsumeRandomLengthString());
  const Text rightGiven(input.ConsumeRandomLengthString());
  const auto start = input.ConsumeIntegral<std::int32_t>();
  const bool caseSensitive = input.ConsumeBool();

  Text left = leftGiven;
  Text right = rightGiven;
  const Text between = TextBetween(text, left, right, start, caseSensitive);

  const Text placeholder = "#引号"_t;
  for (const auto& [given, after] :
       {std::pair{&leftGiven, &left}, std::pair{&rightGiven, &right}}) {
    Require(SearchText(*after, placeholder, std::nullopt, false) == -1,
            "no quote placeholder is left in a marker");
    if (SearchText(*given, placeholder, std::nullopt, false) == -1) {
      Require(after->View() == given->View(),
              "a marker without the placeholder comes back as it was");
    }
  }

  Require(text.View().find(between.View()) != std::string::npos, "the field is part of the text");
  if (between.IsEmpty()) return 0;
  Require(!right.IsEmpty(), "an empty right marker cuts nothing");
  Require(between.Length() <= text.Length() - left.Length() - right.Length(),
          "the field leaves room for both markers");
  const bool ignoreCase = !caseSensitive;
  Require(SearchText(between, right, std::nullopt, ignoreCase) == -1,
          "the field ends at the first right marker");
  // The empty left marker is found at 1 whatever the start.
  const std::optional<std::int32_t> from = left.IsEmpty() ? std::nullopt : std::optional(start);
  Require(SearchText(text, JoinTexts(left, between, right), from, ignoreCase) != -1,
          "the text holds left marker, field and right marker in a row, from the start on");
  return 0;
}

// From C++20 on a plain literal is a format, checked at compile time.
#include <string>
#include <type_traits>

#include "LineMatch.h"
#include "PLMTeskFormat.h"
#include "TempFile.h"

namespace {

using Format = plmtesk::FormatStringFor<int>::type;
static_assert(!std::is_constructible_v<Format, std::string> && !std::is_constructible_v<Format, char const*>,
              "a caller's text is still never a format");

TEST(FormatLiteral, ALiteralFormatsOnChannelsAndInfos) {
  // The inner block destroys the buffered channel before the file is read, since its lines may not
  // have reached the file earlier.
  TempFile const output("format_literal.trace");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    trace.format("{} of {}\n", 2, 5);
  }
  EXPECT_EQ(output.Read(), WithLineEnds("Shown            2 of 5\n"));
  PLMTeskInfo info;
  info.Init(KorUnicodeString("ready"), E_FAIL, nullptr, 0);
  info.format("{}/{}", 3, 4);
  int severity, line;
  HRESULT result;
  KorUnicodeString file, message, catalog, key;
  KorListValKorUnicodeString params;
  info.extract(severity, result, line, file, message, catalog, key, params);
  // The whole formatted result becomes one parameter, so the arguments 3 and 4 leave a single
  // entry, "3/4". The list counts from 1, and ASSERT_EQ ends the test before params[1] is read
  // from an empty list.
  ASSERT_EQ(params.Size(), 1);
  EXPECT_STREQ(params[1].ConvertToChar(), "3/4");
}

}  // namespace

// Infos on a channel with ZUX_TRACE_SOURCE set: source id and line on lines
// of their own.
#include <gtest/gtest.h>

#include <vector>

#include "LineMatch.h"
#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"

namespace {

std::string const kHead = "Shown            ";

TEST(InfoSourceOutput, SourceLines) {
  struct Case {
    char const* message;
    char const* file;
    int line;
    std::string written;
  };
  std::vector<Case> const cases = {
      {"no source", nullptr, 0, kHead + "==> no source\n"},
      {"line without file", nullptr, 42, kHead + "==> line without file\n"},
      {"file only", "store.cpp", 0, kHead + "==> file only\n" + kHead + "  > Source id  : store.cpp\n"},
      {"both", "store.cpp", 42,
       kHead + "==> both\n" + kHead + "  > Source id  : store.cpp\n" + kHead + "  > Source line: 42\n"},
      {"negative line", "store.cpp", -1,
       kHead + "==> negative line\n" + kHead + "  > Source id  : store.cpp\n" + kHead + "  > Source line: -1\n"},
      // A message ending its line leaves a header line before the source id.
      {"ends the line\n", "store.cpp", 0,
       kHead + "==> ends the line\n" + kHead + "\n" + kHead + "  > Source id  : store.cpp\n"},
  };
  for (Case const& c : cases) {
    TempFile const output("info_source.trace");
    PLMTeskInfo info;
    info.Init(KorUnicodeString(c.message), E_FAIL, nullptr, 0);
    info.SetSource(c.file, c.line);
    {
      PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
      trace << info << endl;
    }
    EXPECT_EQ(output.Read(), WithLineEnds(c.written)) << c.message;
  }
}

}  // namespace

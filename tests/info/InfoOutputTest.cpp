// Infos on a channel with the source switch off: the arrow and the message.
// InfoSourceOutputTest.cpp runs with ZUX_TRACE_SOURCE set.
#include <gtest/gtest.h>

#include "LineMatch.h"
#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"
#include "StoredMessage.h"
#include "TempFile.h"

namespace {

// Writes infos through PLMTeskTrace objects into a temporary file and compares the file with the
// expected lines, which begin with kHead, the channel name padded with blanks. The trace is
// buffered and lives in an inner block, so it is destroyed before the file is read. StoredMessage
// then tells whether writing the info also composed its message.
std::string const kHead = "Shown            ";

TEST(InfoOutput, ArrowAndMessageWithTheLineLeftOpen) {
  TempFile const output("info_plain.trace");
  PLMTeskInfo info;
  info.Init(KorUnicodeString("disk full"), E_FAIL, "store.cpp", 42);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    // An info does not end its line: " and more" continues it, and only the endl makes the next
    // info start a new line with its own header.
    trace << info;
    trace << " and more" << endl;
    trace << info << endl;
  }
  EXPECT_TRUE(LinesMatch(output.Read(), {Exact(kHead + "==> disk full and more"), Exact(kHead + "==> disk full")}));
}

TEST(InfoOutput, ComposedMessageIsKeptInTheInfo) {
  TempFile const output("info_composed.trace");
  PLMTeskInfo info;
  info.Init("InfoOutputMissing", "Key", E_FAIL, nullptr, 0);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    trace << info << endl;
  }
  std::string const message =
      "Catalog InfoOutputMissing.msgcat not found in KOR_MSGCATALOG_PATH - File=InfoOutputMissing, Tag=Key";
  EXPECT_TRUE(LinesMatch(output.Read(), {Exact(kHead + "==> " + message)}));
  EXPECT_EQ(StoredMessage(info), message);
}

TEST(InfoOutput, HiddenChannelWritesNothingAndComposesNothing) {
  TempFile const output("info_hidden.trace");
  PLMTeskInfo info;
  info.Init("InfoOutputHidden", "Key", E_FAIL, nullptr, 0);
  {
    PLMTeskTrace hidden("Hidden", "Hidden", output.Path().c_str(), 1, KorTraModeBuffered);
    hidden << info << endl;
  }
  EXPECT_EQ(output.Read(), "");
  // Had the message been asked for, the failed lookup would have left the fallback text here.
  EXPECT_EQ(StoredMessage(info), "");
}

TEST(InfoOutput, IndentedInsideABracket) {
  TempFile const output("info_bracket.trace");
  PLMTeskInfo info;
  info.Init(KorUnicodeString("inside"), E_FAIL, nullptr, 0);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    // Declared after the trace and so destroyed before it, which lets the closing brace still
    // reach the channel.
    PLMTeskTraceStep step(&trace, "F");
    trace << info << endl;
  }
  EXPECT_TRUE(LinesMatch(output.Read(), {Exact(kHead + "F() {"), Exact(kHead + ": ==> inside"), Exact(kHead + "}")}));
}

}  // namespace

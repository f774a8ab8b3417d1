// Infos on a channel with the source switch off: the arrow and the message.
// InfoSourceOutputTest.cpp runs with ZUX_TRACE_SOURCE set.
#include <gtest/gtest.h>

#include "ChannelOutput.h"
#include "PLMTeskInfo.h"
#include "StoredMessage.h"
#include "PLMTeskTrace.h"

namespace {

std::string const kHead = "Shown            ";

TEST(InfoOutput, ArrowAndMessageWithTheLineLeftOpen) {
  ChannelOutput output("info_plain");
  PLMTeskInfo info;
  info.Init(KorUnicodeString("disk full"), E_FAIL, "store.cpp", 42);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    trace << info;
    trace << " and more" << endl;
    trace << info << endl;
  }
  EXPECT_EQ(output.Read(), kHead + "==> disk full and more\n" + kHead + "==> disk full\n");
}

TEST(InfoOutput, ComposedMessageIsKeptInTheInfo) {
  ChannelOutput output("info_composed");
  PLMTeskInfo info;
  info.Init("InfoOutputMissing", "Key", E_FAIL, nullptr, 0);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    trace << info << endl;
  }
  std::string const message =
      "Catalog InfoOutputMissing.msgcat not found in KOR_MSGCATALOG_PATH - File=InfoOutputMissing, Tag=Key";
  EXPECT_EQ(output.Read(), kHead + "==> " + message + "\n");
  EXPECT_EQ(StoredMessage(info), message);
}

TEST(InfoOutput, HiddenChannelWritesNothingAndComposesNothing) {
  ChannelOutput output("info_hidden");
  PLMTeskInfo info;
  info.Init("InfoOutputHidden", "Key", E_FAIL, nullptr, 0);
  {
    PLMTeskTrace hidden("Hidden", "Hidden", output.Path(), 1, KorTraModeBuffered);
    hidden << info << endl;
  }
  EXPECT_EQ(output.Read(), "");
  EXPECT_EQ(StoredMessage(info), "");
}

TEST(InfoOutput, IndentedInsideABracket) {
  ChannelOutput output("info_bracket");
  PLMTeskInfo info;
  info.Init(KorUnicodeString("inside"), E_FAIL, nullptr, 0);
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path(), 1, KorTraModeBuffered);
    PLMTeskTraceStep step(&trace, "F");
    trace << info << endl;
  }
  EXPECT_EQ(output.Read(), kHead + "F() {\n" + kHead + ": ==> inside\n" + kHead + "}\n");
}

}  // namespace

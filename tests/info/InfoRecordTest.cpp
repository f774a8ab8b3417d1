// The info record: severities, filling, parameters, copies and extract.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "PLMTeskInfo.h"

namespace {

// Checks what an info stores, field by field. A test fills an info through a constructor, Init,
// SetResult, SetSource, Add or <<, and Extract then reads its eight fields with one call of
// extract into an Extracted. The numbers there start at -1, so that a field left unwritten cannot
// pass for 0. Texts turns the parameter list into plain strings, and ExpectSame compares two of
// these snapshots after a copy or an assignment.
struct Extracted {
  int severity = -1;
  HRESULT result = -1;
  int line = -1;
  KorUnicodeString file, message, catalog, key;
  KorListValKorUnicodeString params;
};

Extracted Extract(PLMTeskInfo& info) {
  Extracted e;
  info.extract(e.severity, e.result, e.line, e.file, e.message, e.catalog, e.key, e.params);
  return e;
}

std::vector<std::string> Texts(KorListValKorUnicodeString const& list) {
  std::vector<std::string> texts;
  // The list counts from 1, so the loop includes Size() itself; an empty list gives an empty
  // vector.
  for (int i = 1; i <= list.Size(); ++i) texts.push_back(list[i].ConvertToChar());
  return texts;
}

// Uses EXPECT checks throughout, so one differing field does not hide the others.
void ExpectSame(Extracted const& a, Extracted const& b) {
  EXPECT_EQ(a.severity, b.severity);
  EXPECT_EQ(a.result, b.result);
  EXPECT_EQ(a.line, b.line);
  EXPECT_STREQ(a.file.ConvertToChar(), b.file.ConvertToChar());
  EXPECT_STREQ(a.message.ConvertToChar(), b.message.ConvertToChar());
  EXPECT_STREQ(a.catalog.ConvertToChar(), b.catalog.ConvertToChar());
  EXPECT_STREQ(a.key.ConvertToChar(), b.key.ConvertToChar());
  EXPECT_EQ(Texts(a.params), Texts(b.params));
}

TEST(InfoRecord, DefaultRecordIsEmpty) {
  PLMTeskInfo info;
  Extracted const e = Extract(info);
  EXPECT_EQ(e.severity, 0);
  EXPECT_EQ(e.result, 0);
  EXPECT_EQ(e.line, 0);
  EXPECT_TRUE(e.file.IsEmpty() && e.message.IsEmpty() && e.catalog.IsEmpty() && e.key.IsEmpty());
  EXPECT_EQ(e.params.Size(), 0);
  // Without a file GetSource fails and must leave both outputs alone, which the preset values make
  // visible.
  KorUnicodeString file("untouched");
  int line = 77;
  EXPECT_EQ(info.GetSource(file, line), E_FAIL);
  EXPECT_STREQ(file.ConvertToChar(), "untouched");
  EXPECT_EQ(line, 77);
}

// The top two bits of the 32-bit result, read as a number from 0 to 3, are the severity.
// 0x40000000 starts with the bits 01 and gives 1, E_FAIL starts with 10 and gives 2, and -1 has
// every bit set and gives 3.
TEST(InfoRecord, SeverityIsBits31And30OfTheResult) {
  struct Case {
    HRESULT result;
    int severity;
  };
  // The values sit at the edges of the ranges: 0x7FFFFFFF is the largest result of severity 1, and
  // INT32_MIN has bit 31 alone, so it gives 2.
  std::vector<Case> const cases = {
      {S_OK, 0},
      {1, 0},
      {0x40000000, 1},
      {0x7FFFFFFF, 1},
      {E_FAIL, 2},
      {E_INVALIDARG, 2},
      {E_UNEXPECTED, 2},
      {static_cast<HRESULT>(0xC0000000u), 3},
      {-1, 3},
      {INT32_MIN, 2},
  };
  // SetResult and both forms of Init have to derive the severity in the same way.
  for (Case const& c : cases) {
    PLMTeskInfo set;
    set.SetResult(c.result);
    EXPECT_EQ(set.GetSeverity(), c.severity) << std::hex << c.result;
    EXPECT_EQ(set.GetResult(), c.result);
    PLMTeskInfo byCatalog;
    byCatalog.Init("Alpha", "Beta", c.result, "f.cpp", 1);
    EXPECT_EQ(byCatalog.GetSeverity(), c.severity) << std::hex << c.result;
    PLMTeskInfo byText;
    byText.Init(KorUnicodeString("text"), c.result, "f.cpp", 1);
    EXPECT_EQ(byText.GetSeverity(), c.severity) << std::hex << c.result;
  }
}

TEST(InfoRecord, FullConstructorTakesTheSeverityAsGiven) {
  KorListValKorUnicodeString params;
  params.Append("p");
  // A severity of 7 cannot come from two bits, nor from the result 0, so reading it back shows
  // that the constructor stores it without deriving it.
  PLMTeskInfo info(7, 0, 3, "file.cpp", "message", "Alpha", "Beta", params);
  Extracted const e = Extract(info);
  EXPECT_EQ(e.severity, 7);
  EXPECT_EQ(e.line, 3);
  EXPECT_STREQ(e.file.ConvertToChar(), "file.cpp");
  EXPECT_STREQ(e.message.ConvertToChar(), "message");
  EXPECT_STREQ(e.catalog.ConvertToChar(), "Alpha");
  EXPECT_STREQ(e.key.ConvertToChar(), "Beta");
  EXPECT_EQ(Texts(e.params), std::vector<std::string>{"p"});
  // From here on the severity follows the result again, and the 7 gives way to 0.
  info.SetResult(0);
  EXPECT_EQ(info.GetSeverity(), 0);
  EXPECT_STREQ(info.GetKey().ConvertToChar(), "Beta");  // SetResult changes nothing else
}

TEST(InfoRecord, InitWithCatalogEmptiesTheRest) {
  KorListValKorUnicodeString params;
  params.Append("old");
  // Every field starts with an old value, so one that Init forgot to reset would show below.
  PLMTeskInfo info(1, 5, 9, "old.cpp", "old message", "OldCatalog", "OldKey", params);
  info.Init("Alpha", "Beta", E_FAIL, "new.cpp", 12);
  Extracted const e = Extract(info);
  EXPECT_EQ(e.severity, 2);
  EXPECT_EQ(e.result, E_FAIL);
  EXPECT_EQ(e.line, 12);
  EXPECT_STREQ(e.file.ConvertToChar(), "new.cpp");
  EXPECT_TRUE(e.message.IsEmpty());
  EXPECT_STREQ(e.catalog.ConvertToChar(), "Alpha");
  EXPECT_STREQ(info.GetKey().ConvertToChar(), "Beta");
  EXPECT_EQ(e.params.Size(), 0);

  // Null names and a null file are taken as empty texts.
  info.Init(nullptr, nullptr, S_OK, nullptr, 0);
  Extracted const nulls = Extract(info);
  EXPECT_TRUE(nulls.catalog.IsEmpty() && nulls.key.IsEmpty() && nulls.file.IsEmpty());
}

TEST(InfoRecord, InitWithTextEmptiesCatalogKeyAndParameters) {
  PLMTeskInfo info;
  info.Init("Alpha", "Beta", E_FAIL, "a.cpp", 1);
  info << "p1" << 2;
  // 0x40000001 has bit 30 set and bit 31 clear, hence the severity 1 below.
  info.Init(KorUnicodeString("ready text"), 0x40000001, "b.cpp", 4);
  Extracted const e = Extract(info);
  EXPECT_STREQ(e.message.ConvertToChar(), "ready text");
  EXPECT_TRUE(e.catalog.IsEmpty());
  EXPECT_TRUE(e.key.IsEmpty());
  EXPECT_EQ(e.params.Size(), 0);
  EXPECT_EQ(e.severity, 1);
  EXPECT_STREQ(e.file.ConvertToChar(), "b.cpp");
  EXPECT_EQ(e.line, 4);
}

TEST(InfoRecord, SetSourceAndGetSource) {
  PLMTeskInfo info;
  info.SetSource("source.cpp", 5);
  KorUnicodeString file;
  int line = 0;
  EXPECT_EQ(info.GetSource(file, line), S_OK);
  EXPECT_STREQ(file.ConvertToChar(), "source.cpp");
  EXPECT_EQ(line, 5);

  // The line is stored even without a file, but GetSource does not hand it out; extract still
  // shows the 5.
  info.SetSource(nullptr, 5);
  KorUnicodeString none("kept");
  int noLine = -3;
  EXPECT_EQ(info.GetSource(none, noLine), E_FAIL);
  EXPECT_STREQ(none.ConvertToChar(), "kept");
  EXPECT_EQ(noLine, -3);
  EXPECT_EQ(Extract(info).line, 5);
}

// A byte such as 0xB5 (a Latin-1 micro sign) is no whole UTF-8 character,
// yet a text made of it is not empty.
TEST(InfoRecord, TextsOfStrayBytesAreNotEmpty) {
  PLMTeskInfo info;
  info.Init(KorUnicodeString("\xB5"), E_FAIL, "\xB0", 5);
  EXPECT_STREQ(info.GetMessage().ConvertToChar(), "\xB5");
  KorUnicodeString file;
  int line = 0;
  EXPECT_EQ(info.GetSource(file, line), S_OK);
  EXPECT_STREQ(file.ConvertToChar(), "\xB0");
  EXPECT_EQ(line, 5);

  PLMTeskInfo published;
  published.Init("\xB5", "\xB5\xB5", E_FAIL, nullptr, 0);
  // Publishing works here because a catalog name and a key made of stray bytes count as given.
  EXPECT_EQ(published.SetLastError(), S_OK);
}

TEST(InfoRecord, ParametersAreTextsInOrder) {
  PLMTeskInfo info;
  info.Add('x');
  info.Add(42);
  info.Add(-3L);
  info.Add(2.5);
  info.Add("text");
  info.Add(KorUnicodeString("unicode"));
  // A null text still adds a parameter, an empty one, so the later ones keep their positions.
  info.Add(static_cast<char const*>(nullptr));
  // Whole numbers too are written with six significant digits: 100000 keeps all its digits, while
  // 1000000 becomes 1e+06.
  info.Add(100000);
  info.Add(1000000);
  info.Add(0.1);
  EXPECT_EQ(Texts(Extract(info).params),
            (std::vector<std::string>{"x", "42", "-3", "2.5", "text", "unicode", "", "100000", "1e+06", "0.1"}));

  PLMTeskInfo chained;
  chained << 'c' << 7 << "seven" << 8L << 0.5 << KorUnicodeString("u");
  EXPECT_EQ(Texts(Extract(chained).params), (std::vector<std::string>{"c", "7", "seven", "8", "0.5", "u"}));
}

TEST(InfoRecord, LongParametersKeepTheirFullValue) {
#if LONG_MAX == INT_MAX  // as on Windows
  // The values below do not fit into such a long, so there is no full value to keep.
  GTEST_SKIP() << "long is 32 bits wide here";
#else
  PLMTeskInfo info;
  info.Add(4294967296L);  // 2^32: cut to 32 bits it would read 0
  // Cut to 32 bits, 5000000000 would read 705032704, and the other two would both read -1.
  info << 5000000000L << -4294967297L << LONG_MAX;
  EXPECT_EQ(Texts(Extract(info).params),
            (std::vector<std::string>{"4.29497e+09", "5e+09", "-4.29497e+09", "9.22337e+18"}));
#endif
}

TEST(InfoRecord, CopiesAndAssignmentsAreIndependent) {
  KorListValKorUnicodeString params;
  params.Append("a");
  PLMTeskInfo source(3, E_FAIL, 8, "f.cpp", "m", "Alpha", "Beta", params);

  PLMTeskInfo assigned;
  assigned.Init("Other", "Key", S_OK, "g.cpp", 1);
  // Gives the target two parameters of its own, which the assignment has to replace, not extend.
  assigned << "x" << "y";
  assigned = source;
  ExpectSame(Extract(assigned), Extract(source));

  PLMTeskInfo copy(source);
  ExpectSame(Extract(copy), Extract(source));
  copy << "b";
  assigned.SetSource("changed.cpp", 99);
  EXPECT_EQ(Texts(Extract(source).params), std::vector<std::string>{"a"});
  EXPECT_EQ(Extract(source).line, 8);

  PLMTeskInfo const& alias = source;
  // An assignment that emptied its target before reading from the source would lose the parameter
  // and the message here.
  source = alias;  // self-assignment keeps everything
  EXPECT_EQ(Texts(Extract(source).params), std::vector<std::string>{"a"});
  EXPECT_STREQ(Extract(source).message.ConvertToChar(), "m");
}

}  // namespace

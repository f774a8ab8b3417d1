// A thread's timeline records: the heads of its brackets, found again by the
// addresses of their texts only while the texts are the same, and the JSON
// that records compose into.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "EventHeads.h"
#include "EventRecords.h"
#include "Modules.h"

namespace {

using kor_detail::ByteBuffer;
using kor_detail::EventHead;
using kor_detail::EventHeads;
using kor_detail::EventRecords;

std::string TextOf(EventHeads const& heads, std::uint16_t number) {
  if (number == EventHeads::kNoHead) return "<none>";
  EventHead const* const head = heads.At(number);
  return std::string(head->bytes, head->size);
}

std::string Composed(EventRecords const& records, EventHeads const& heads, std::string const& identity) {
  ByteBuffer json;
  kor_detail::ComposeRecords(records, &heads, identity, json);
  return std::string(json.data(), json.size());
}

TEST(EventHeads, AHeadIsMadeOnceAndEscaped) {
  EventHeads heads;
  std::uint16_t const parse = heads.Of("Parse", "Orders");
  EXPECT_EQ(TextOf(heads, parse), ",\n{\"name\":\"Parse\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
  EXPECT_EQ(heads.Of("Parse", "Orders"), parse);
  EXPECT_EQ(TextOf(heads, heads.Of("say \"hi\"", "Orders")), ",\n{\"name\":\"say \\\"hi\\\"\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
}

// A buffer that holds another text at the same address: the texts are
// compared, and the head of the old text stays for the records made with it.
TEST(EventHeads, TextsAtTheSameAddressAreComparedUnlessLiteralsOfTheProgram) {
  EventHeads heads;
  char name[16] = "Parse";
  char channel[16] = "Orders";
  std::uint16_t const parse = heads.Of(name, channel);
  std::strcpy(name, "Print");
  std::uint16_t const print = heads.Of(name, channel);
  EXPECT_EQ(TextOf(heads, print), ",\n{\"name\":\"Print\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
  EXPECT_EQ(TextOf(heads, parse), ",\n{\"name\":\"Parse\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
  EXPECT_EQ(heads.Of(name, channel), print);
  std::strcpy(channel, "Routes");
  EXPECT_EQ(TextOf(heads, heads.Of(name, channel)), ",\n{\"name\":\"Print\",\"cat\":\"Routes\",\"ph\":\"X\",\"ts\":");

  // A literal of the program is known by its address; a buffer is not.
  char const* const literal = "a literal of the program";
  EXPECT_TRUE(kor_detail::InProgramReadOnlyImage(literal, std::strlen(literal) + 1));
  EXPECT_FALSE(kor_detail::InProgramReadOnlyImage(name, sizeof name));
  std::string const onTheHeap(100, 'x');
  EXPECT_FALSE(kor_detail::InProgramReadOnlyImage(onTheHeap.c_str(), onTheHeap.size() + 1));
}

// Past the most bytes of heads, none is made; those made before stay.
TEST(EventHeads, FullHeadsGiveNone) {
  EventHeads heads;
  std::uint16_t const first = heads.Of("First", "Orders");
  std::vector<std::string> names;
  std::uint16_t last = first;
  while (last != EventHeads::kNoHead && names.size() < 10000) {
    names.push_back(std::string(1000, 'n') + std::to_string(names.size()));
    last = heads.Of(names.back().c_str(), "Orders");
  }
  EXPECT_EQ(last, EventHeads::kNoHead);
  EXPECT_GT(names.size(), 100u);
  EXPECT_EQ(heads.Of("First", "Orders"), first);
  EXPECT_EQ(TextOf(heads, first), ",\n{\"name\":\"First\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
}

TEST(EventRecords, ComposeBracketsAndTextsInTheirOrder) {
  EventHeads heads;
  EventRecords records;
  records.AddBracket(heads.Of("Parse", "Orders"), 12, 40);
  {
    kor_detail::TextRecord text(records, 32);
    text.Out() << ",\n{\"ph\":\"i\"}";
  }
  // A begin after the end, as a clock that steps back gives: no negative
  // duration.
  records.AddBracket(heads.Of("Print", "Orders"), 50, 49);
  EXPECT_EQ(Composed(records, heads, ",\"pid\":7,\"tid\":9"),
            ",\n{\"name\":\"Parse\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":12,\"dur\":28,\"pid\":7,\"tid\":9}"
            ",\n{\"ph\":\"i\"}"
            ",\n{\"name\":\"Print\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":50,\"dur\":0,\"pid\":7,\"tid\":9}");
}

// A bracket's begin is kept as its distance from the one before: begins
// before it, far from it and at the ends of the range come back as they
// were, and so does every duration.
TEST(EventRecords, TimesComeBackWhateverTheirDistance) {
  struct Case {
    std::int64_t begin;
    std::int64_t end;
    char const* times;
  };
  Case const cases[] = {
      {1000, 1003, "1000,\"dur\":3"},
      {990, 1010, "990,\"dur\":20"},
      {0, 0, "0,\"dur\":0"},
      {INT64_MAX - 1, INT64_MAX, "9223372036854775806,\"dur\":1"},
      {INT64_MIN, INT64_MAX, "-9223372036854775808,\"dur\":18446744073709551615"},
      {-5, 7, "-5,\"dur\":12"},
  };
  EventHeads heads;
  EventRecords records;
  std::string expected;
  std::string const head = ",\n{\"name\":\"Step\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":";
  for (Case const& bracket : cases) {
    records.AddBracket(heads.Of("Step", "Orders"), bracket.begin, bracket.end);
    expected += head + bracket.times + "}";
  }
  EXPECT_EQ(Composed(records, heads, ""), expected);

  // Emptied, records count from nothing again, as their reader does.
  records.clear();
  records.AddBracket(heads.Of("Step", "Orders"), 5, 6);
  EXPECT_EQ(Composed(records, heads, ""), head + "5,\"dur\":1}");
}

}  // namespace

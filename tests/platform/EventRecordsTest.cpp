// A thread's timeline records: the heads of its brackets, found again by the
// addresses of their texts only while the texts are the same, and the JSON
// that records compose into.
#include <gtest/gtest.h>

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

std::string TextOf(EventHead const* head) { return head != nullptr ? std::string(head->bytes, head->size) : "<none>"; }

std::string Composed(ByteBuffer const& records, std::string const& identity) {
  ByteBuffer json;
  kor_detail::ComposeRecords(records, identity, json);
  return std::string(json.data(), json.size());
}

TEST(EventHeads, AHeadIsMadeOnceAndEscaped) {
  EventHeads heads;
  EventHead const* const parse = heads.Of("Parse", "Orders");
  EXPECT_EQ(TextOf(parse), ",\n{\"name\":\"Parse\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
  EXPECT_EQ(heads.Of("Parse", "Orders"), parse);
  EXPECT_EQ(TextOf(heads.Of("say \"hi\"", "Orders")), ",\n{\"name\":\"say \\\"hi\\\"\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
}

// A buffer that holds another text at the same address: the texts are
// compared, and the head of the old text stays for the records made with it.
TEST(EventHeads, TextsAtTheSameAddressAreComparedUnlessLiteralsOfTheProgram) {
  EventHeads heads;
  char name[16] = "Parse";
  char channel[16] = "Orders";
  EventHead const* const parse = heads.Of(name, channel);
  std::strcpy(name, "Print");
  EventHead const* const print = heads.Of(name, channel);
  EXPECT_EQ(TextOf(print), ",\n{\"name\":\"Print\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
  EXPECT_EQ(TextOf(parse), ",\n{\"name\":\"Parse\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
  EXPECT_EQ(heads.Of(name, channel), print);
  std::strcpy(channel, "Routes");
  EXPECT_EQ(TextOf(heads.Of(name, channel)), ",\n{\"name\":\"Print\",\"cat\":\"Routes\",\"ph\":\"X\",\"ts\":");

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
  EventHead const* const first = heads.Of("First", "Orders");
  std::vector<std::string> names;
  EventHead const* last = first;
  while (last != nullptr && names.size() < 10000) {
    names.push_back(std::string(1000, 'n') + std::to_string(names.size()));
    last = heads.Of(names.back().c_str(), "Orders");
  }
  EXPECT_EQ(last, nullptr);
  EXPECT_GT(names.size(), 100u);
  EXPECT_EQ(heads.Of("First", "Orders"), first);
  EXPECT_EQ(TextOf(first), ",\n{\"name\":\"First\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":");
}

TEST(EventRecords, ComposeBracketsAndTextsInTheirOrder) {
  EventHeads heads;
  ByteBuffer records;
  kor_detail::AddBracketRecord(records, heads.Of("Parse", "Orders"), 12, 40);
  {
    kor_detail::TextRecord text(records, 32);
    text.Out() << ",\n{\"ph\":\"i\"}";
  }
  // A begin after the end, as a clock that steps back gives: no negative
  // duration.
  kor_detail::AddBracketRecord(records, heads.Of("Print", "Orders"), 50, 49);
  EXPECT_EQ(Composed(records, ",\"pid\":7,\"tid\":9"),
            ",\n{\"name\":\"Parse\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":12,\"dur\":28,\"pid\":7,\"tid\":9}"
            ",\n{\"ph\":\"i\"}"
            ",\n{\"name\":\"Print\",\"cat\":\"Orders\",\"ph\":\"X\",\"ts\":50,\"dur\":0,\"pid\":7,\"tid\":9}");
}

}  // namespace

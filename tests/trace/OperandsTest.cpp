// What a channel writes for each operand that std::ostream takes: every
// arithmetic type, std::string, std::string_view and nullptr.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"

namespace {

// "Shown" in its 17-character name column.
constexpr char kHead[] = "Shown            ";

// What `write` writes on a fresh shown channel.
std::string Written(std::function<void(PLMTeskTrace&)> const& write) {
  TempFile const output("operands.trace");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    write(trace);
  }
  return output.Read();
}

// One operand and what a channel writes of it.
struct Operand {
  std::function<void(PLMTeskTrace&)> write;
  std::string line;
};

template <typename Value>
Operand Of(Value value, std::string line) {
  return Operand{[value](PLMTeskTrace& trace) { trace << value; }, std::move(line)};
}

TEST(Operands, EveryOperandOnAChannel) {
  std::vector<Operand> const operands = {
      Of(true, "1"),
      Of(false, "0"),
      Of('x', "x"),
      Of(static_cast<signed char>(SCHAR_MIN), "-128"),
      Of(static_cast<unsigned char>(UCHAR_MAX), "255"),
      Of(static_cast<short>(SHRT_MIN), "-32768"),
      Of(static_cast<unsigned short>(USHRT_MAX), "65535"),
      Of(INT_MIN, "-2147483648"),
      Of(UINT_MAX, "4294967295"),
      Of(-1234567L, "-1234567"),
      Of(4000000000UL, "4000000000"),
      Of(LLONG_MIN, "-9223372036854775808"),
      Of(ULLONG_MAX, "18446744073709551615"),
      // The same on both systems, whichever type each names.
      Of(SIZE_MAX, "18446744073709551615"),
      Of(INT64_MIN, "-9223372036854775808"),
      Of(UINT64_MAX, "18446744073709551615"),
      Of(2.5f, "2.5"),
      Of(1e6, "1e+06"),
      Of(1e400L, "1e+400"),
      Of(-0.1L, "-0.1"),
      Of(L'A', "65"),
      Of(u'\u00e9', "233"),
      Of(U'\U0010FFFF', "1114111"),
      Of(std::string("text"), "text"),
      Of(std::string_view("view"), "view"),
      Of(nullptr, "0000000000000000"),
  };
  Lines expected;
  for (Operand const& operand : operands) expected.push_back(Exact(kHead + operand.line));
  EXPECT_TRUE(LinesMatch(Written([&](PLMTeskTrace& trace) {
                for (Operand const& operand : operands) {
                  operand.write(trace);
                  trace << endl;
                }
              }),
                         expected));
}

TEST(Operands, StringsFollowTheNewlineRulesOfTexts) {
  std::string const written = Written([](PLMTeskTrace& trace) {
    trace << std::string() << std::string_view();  // nothing, not even a header
    trace << std::string("\n\nword") << std::string_view("one\ntwo") << std::string("end\n");
    trace << std::string_view("next") << endl;
  });
  EXPECT_EQ(written, WithLineEnds(std::string(kHead) + "\n" + kHead + "\n" + kHead + "wordone\ntwoend\n" + kHead +
                                  "next\n"));
}

// A view ends where its size says: no terminating zero is looked for, and a
// zero inside is a byte of the line.
TEST(Operands, AViewIsReadToItsEndAndNoFurther) {
  std::unique_ptr<char[]> const bytes(new char[5]{'a', '\0', 'b', '\n', 'c'});
  std::string_view const view(bytes.get(), 5);
  EXPECT_EQ(Written([&](PLMTeskTrace& trace) { trace << view << endl; }),
            WithLineEnds(kHead + std::string("a\0b\nc\n", 6)));
}

}  // namespace

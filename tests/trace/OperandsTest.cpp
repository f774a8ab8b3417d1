// What a channel writes and an info keeps for each operand that std::ostream
// takes: every arithmetic type, std::string, std::string_view and nullptr.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "InfoParameters.h"
#include "LineMatch.h"
#include "PLMTeskInfo.h"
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

// One operand, what a channel writes of it and what an info keeps of it.
struct Operand {
  std::string label;
  std::function<void(PLMTeskTrace&)> write;
  std::function<void(PLMTeskInfo&)> add;  // through Add and through <<
  std::string line;
  std::string parameter;
};

template <typename Value>
Operand Of(std::string label, Value value, std::string line, std::string parameter) {
  return Operand{std::move(label), [value](PLMTeskTrace& trace) { trace << value; },
                 [value](PLMTeskInfo& info) {
                   info.Add(value);
                   info << value;
                 },
                 std::move(line), std::move(parameter)};
}

TEST(Operands, EveryOperandOnAChannelAndAnInfo) {
  std::vector<Operand> const operands = {
      Of("bool", true, "1", "1"),
      Of("bool", false, "0", "0"),
      Of("char", 'x', "x", "x"),
      Of("zero char", '\0', "", ""),  // the header alone, as for an empty text
      Of("signed char", static_cast<signed char>(SCHAR_MIN), "-128", "-128"),
      Of("unsigned char", static_cast<unsigned char>(UCHAR_MAX), "255", "255"),
      Of("short", static_cast<short>(SHRT_MIN), "-32768", "-32768"),
      Of("unsigned short", static_cast<unsigned short>(USHRT_MAX), "65535", "65535"),
      Of("int", INT_MIN, "-2147483648", "-2.14748e+09"),
      Of("unsigned", UINT_MAX, "4294967295", "4294967295"),
      Of("long", -1234567L, "-1234567", "-1.23457e+06"),
      Of("unsigned long", 4000000000UL, "4000000000", "4000000000"),
      Of("long long", LLONG_MIN, "-9223372036854775808", "-9.22337e+18"),
      Of("unsigned long long", ULLONG_MAX, "18446744073709551615", "18446744073709551615"),
      // The same on both systems, whichever type each names.
      Of("size_t", SIZE_MAX, "18446744073709551615", "18446744073709551615"),
      Of("int64_t", INT64_MIN, "-9223372036854775808", "-9.22337e+18"),
      Of("uint64_t", UINT64_MAX, "18446744073709551615", "18446744073709551615"),
      Of("float", 2.5f, "2.5", "2.5"),
      Of("double", 1e6, "1e+06", "1e+06"),
      Of("long double", 1e400L, "1e+400", "1e+400"),
      Of("long double", -0.1L, "-0.1", "-0.1"),
      Of("wchar_t", L'A', "65", "65"),
      Of("char16_t", u'\u00e9', "233", "233"),
      Of("char32_t", U'\U0010FFFF', "1114111", "1114111"),
      Of("std::string", std::string("text"), "text", "text"),
      Of("std::string_view", std::string_view("view"), "view", "view"),
      Of("nullptr", nullptr, "0000000000000000", ""),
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
  for (Operand const& operand : operands) {
    PLMTeskInfo info;
    operand.add(info);
    EXPECT_EQ(Parameters(info), (std::vector<std::string>{operand.parameter, operand.parameter})) << operand.label;
  }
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
// zero inside is a byte of a channel's line. A parameter ends at the zero,
// as it would for every reader of its text.
TEST(Operands, AViewIsReadToItsEndAndNoFurther) {
  std::unique_ptr<char[]> const bytes(new char[5]{'a', '\0', 'b', '\n', 'c'});
  std::string_view const view(bytes.get(), 5);
  EXPECT_EQ(Written([&](PLMTeskTrace& trace) { trace << view << endl; }),
            WithLineEnds(kHead + std::string("a\0b\nc\n", 6)));
  PLMTeskInfo info;
  info << view << view.substr(2);
  info.Add(view.substr(2, 1));
  EXPECT_EQ(Parameters(info), (std::vector<std::string>{"a", "b\nc", "b"}));
}

}  // namespace

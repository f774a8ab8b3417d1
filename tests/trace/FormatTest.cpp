// Formatting with fmt on a channel: the text follows the rules of a text,
// a channel that is not shown formats nothing, and only checked or
// explicitly run-time formats are taken.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "LineMatch.h"
#include "PLMTeskFormat.h"
#include "TempFile.h"

namespace {

// A value that counts how often fmt formats it.
struct Counted {};
int gFormatted = 0;

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<std::string_view> {
  auto format(Counted, fmt::format_context& context) const {
    ++gFormatted;
    return fmt::formatter<std::string_view>::format("counted", context);
  }
};

namespace {

// "Shown" in its 17-character name column.
std::string const kHead = "Shown            ";

std::string Written(std::function<void(PLMTeskTrace&)> const& write, char const* name = "Shown") {
  TempFile const output(std::string("format_") + name + ".trace");
  {
    PLMTeskTrace trace(name, name, output.Path().c_str(), 1, KorTraModeBuffered);
    write(trace);
  }
  return output.Read();
}

using Format = plmtesk::FormatStringFor<int>::type;
static_assert(!std::is_constructible_v<Format, std::string> && !std::is_constructible_v<Format, char const*> &&
                  !std::is_constructible_v<Format, std::string_view>,
              "a caller's text is never a format");
#if !defined(FMT_HAS_CONSTEVAL)
static_assert(!std::is_constructible_v<Format, char const (&)[3]>, "a literal that could not be checked");
#endif

struct FormatCase {
  char const* label;
  std::function<void(PLMTeskTrace&)> write;
  std::string expected;
};

TEST(Format, TextsFollowTheNewlineRules) {
  std::string const big(5000, 'y');  // far beyond the buffer on the stack
  std::string const pattern = "<{}>\n";
  std::vector<FormatCase> const cases = {
      {"values", [](PLMTeskTrace& t) { t.format(FMT_STRING("{} of {} at {:.2f}"), 2, "five", 1.5) << endl; },
       kHead + "2 of five at 1.50\n"},
      {"newlines", [](PLMTeskTrace& t) { t.format(FMT_STRING("\n{}\n{}"), "one", "two"); },
       kHead + "\n" + kHead + "one\ntwo"},
      {"ending newline", [](PLMTeskTrace& t) { t.format(FMT_STRING("{}\n"), "end") << "next"; },
       kHead + "end\n" + kHead + "next"},
      {"zero byte", [](PLMTeskTrace& t) { t.format(FMT_STRING("a{}b\n"), '\0'); },
       kHead + std::string("a\0b\n", 4)},
      {"long", [&](PLMTeskTrace& t) { t.format(FMT_STRING("[{}]\n"), big); }, kHead + "[" + big + "]\n"},
      {"run time", [&](PLMTeskTrace& t) { t.format(fmt::runtime(pattern), 7); }, kHead + "<7>\n"},
  };
  for (FormatCase const& c : cases) EXPECT_EQ(Written(c.write), WithLineEnds(c.expected)) << c.label;
}

TEST(Format, NotShownFormatsNothing) {
  gFormatted = 0;
  EXPECT_EQ(Written([](PLMTeskTrace& t) { t.format(FMT_STRING("{}\n"), Counted()); }, "Hidden"), "");
  EXPECT_EQ(gFormatted, 0);
  EXPECT_EQ(Written([](PLMTeskTrace& t) { t.format(FMT_STRING("{}\n"), Counted()); }), WithLineEnds(kHead + "counted\n"));
  EXPECT_EQ(gFormatted, 1);
}

// fmt checks a run-time format as it is used, and refuses a bad one as
// fmt::format does; nothing is written.
TEST(Format, ABadRunTimeFormatThrows) {
  std::string const pattern = "{:d}";
  EXPECT_EQ(Written([&](PLMTeskTrace& t) { EXPECT_THROW(t.format(fmt::runtime(pattern), "text"), fmt::format_error); }),
            "");
}

}  // namespace

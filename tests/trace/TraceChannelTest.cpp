// Headers, the newline rules, value formats and the shown condition.
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"

namespace {

// "Shown" in its 17-character name column.
constexpr char kHead[] = "Shown            ";

// Runs `write` on a fresh shown channel and returns what it wrote.
std::string Capture(std::function<void(PLMTeskTrace&)> const& write, char const* name = "Shown",
                    int showLevel = 1) {
  // A std::string must not be built from a null pointer, so the channel without a name gets "null"
  // in its file name.
  TempFile const output(std::string("channel_") + (name ? name : "null") + ".trace");
  {
    PLMTeskTrace trace(name, name ? name : "NullName", output.Path().c_str(), showLevel, KorTraModeBuffered);
    write(trace);
  }
  // Read after the block above has destroyed the channel, when its buffered lines are in the file.
  return output.Read();
}

// Returns a std::string, so that the expected texts can be put together with + from literals.
std::string H() { return kHead; }

// Each entry of `texts` is written by its own << on one channel, so a case can also show how a
// text goes on from the one before it.
struct TextCase {
  char const* label;
  std::vector<char const*> texts;
  std::string expected;
};

// Each newline at the start of a text ends a line, with a header if none is open: "\n\nword" gives
// two lines of header alone, then a header and "word". A newline further inside is passed on as it
// is, so "two" gets no header. One at the end closes the line, and the next text starts with a
// header again. Empty and null texts write nothing at all.
TEST(TraceChannel, NewlineRules) {
  std::vector<TextCase> const cases = {
      {"lone newline", {"\n"}, H() + "\n"},
      {"newline inside", {"one\ntwo", "three"}, H() + "one\ntwothree"},
      {"two newlines then word", {"\n\nword"}, H() + "\n" + H() + "\n" + H() + "word"},
      {"ending newline", {"end\n", "next"}, H() + "end\n" + H() + "next"},
      {"continued line", {"a", "b", "\n"}, H() + "ab\n"},
      {"empty and null", {"", nullptr}, ""},
  };
  for (TextCase const& c : cases) {
    std::string const written = Capture([&](PLMTeskTrace& trace) {
      for (char const* text : c.texts) trace << text;
    });
    EXPECT_EQ(written, WithLineEnds(c.expected)) << c.label;
  }
}

TEST(TraceChannel, NameColumn) {
  // The column holds 16 characters of the name and a space, so a name of 20 characters loses its
  // last four.
  EXPECT_EQ(Capture([](PLMTeskTrace& t) { t << "x" << endl; }, "TwentyCharacterName1"),
            WithLineEnds("TwentyCharacterN x\n"));
  EXPECT_EQ(Capture([](PLMTeskTrace& t) { t << "x" << endl; }, "Abc"), WithLineEnds("Abc              x\n"));
  // A channel without a name shows "<deleted>" alone, without the column.
  EXPECT_EQ(Capture([](PLMTeskTrace& t) { t << "x" << endl; }, nullptr), WithLineEnds("<deleted>x\n"));
}

TEST(TraceChannel, Values) {
  KorBaseUnknown_var none;
  std::string const written = Capture([&](PLMTeskTrace& t) {
    t << 'x' << '\n';
    t << -42 << ' ' << LONG_MIN << ' ' << ULONG_MAX << endl;
    t << 2.5 << ' ' << 1e6 << ' ' << 0.1 << endl;
    // Pointers are written as 16 upper-case hexadecimal digits, filled with zeros and without
    // "0x"; null is 16 zeros. Object pointers and an empty _var below follow the same form.
    t << reinterpret_cast<void const*>(0x1234abcdUL) << ' ' << static_cast<void const*>(nullptr) << endl;
    t << static_cast<KorBaseUnknown const*>(nullptr) << ' ' << none << endl;
    // The text brings its own ending newline, so no endl follows; one more would add a line with
    // only a header.
    t << KorString("kor") << ' ' << KorUnicodeString("uni\n");
    t << PLMTeskTrace_returns << 7 << PLMTeskTrace_nl;
  });
  // The limits go through std::to_string because the width of long differs between platforms.
  std::string const expected = H() + "x\n" +
                               H() + "-42 " + std::to_string(LONG_MIN) + " " + std::to_string(ULONG_MAX) + "\n" +
                               H() + "2.5 1e+06 0.1\n" +
                               H() + "000000001234ABCD 0000000000000000\n" +
                               H() + "0000000000000000 0000000000000000\n" +
                               H() + "kor uni\n" +
                               H() + "-> returns: 7\n";
  EXPECT_EQ(written, WithLineEnds(expected));
}

TEST(TraceChannel, Printf) {
  // The newline rules apply to the formatted result, so the leading newline gives a line of its
  // own here too.
  EXPECT_EQ(Capture([](PLMTeskTrace& t) { t.printf("\nword %d", 5); }), WithLineEnds(H() + "\n" + H() + "word 5"));
  // An empty result still writes the header, unlike an empty text given to <<, which writes
  // nothing.
  EXPECT_EQ(Capture([](PLMTeskTrace& t) { t.printf("%s", ""); }), H());
  // A result that is a zero character is an empty text: the line goes on.
  EXPECT_EQ(Capture([](PLMTeskTrace& t) { t.printf("%c", '\0'); t << "x"; }), H() + "x");
  EXPECT_EQ(Capture([](PLMTeskTrace& t) { t.printf("a%cb\n", 'x'); t << "c"; }),
            WithLineEnds(H() + "axb\n" + H() + "c"));
  // Output far beyond the line buffer is written whole.
  std::string const big(5000, 'y');
  // At 5000 characters the result also shows that the closing "]" and the newline survive a long
  // value.
  EXPECT_EQ(Capture([&](PLMTeskTrace& t) { t.printf("[%s]\n", big.c_str()); }), WithLineEnds(H() + "[" + big + "]\n"));
}

TEST(TraceChannel, NotShownWritesNothing) {
  int calls = 0;
  // The lambda below captures nothing, as it must to convert to a plain function pointer, so it
  // reaches `calls` through this static pointer. The pointer is set anew on each run because
  // `calls` is a local variable.
  static int* counter = nullptr;
  counter = &calls;
  PLMTeskTraceManipulator count = [](PLMTeskTrace& t) -> PLMTeskTrace& {
    ++*counter;
    return t;
  };
  // Puts the kinds of output a caller has through one channel. The manipulator counts its calls,
  // since an empty file alone would not show that a hidden channel leaves it uncalled.
  auto everything = [&](PLMTeskTrace& t) {
    t << "text" << 'c' << 1 << 2.0 << static_cast<void const*>(&t) << count << endl;
    t << 3u << 4LL << 5.0L << std::string("s") << std::string_view("v") << nullptr << std::endl << std::flush;
    t.printf("%d\n", 3);
    PLMTeskTraceStep step(&t, "Hidden");
  };
  EXPECT_EQ(Capture(everything, "Hidden"), "");   // not in KOR_TRACE: inactive
  EXPECT_EQ(Capture(everything, "Level5", 4), "");  // level 5 above show level 4
  EXPECT_EQ(calls, 0);
  // At its show level the channel writes, and a null manipulator does nothing.
  EXPECT_EQ(Capture([&](PLMTeskTrace& t) { t << static_cast<PLMTeskTraceManipulator>(nullptr) << count << "x"; },
                    "Level5", 5),
            "Level5           x");
  // The two hidden runs added nothing, so the one call comes from the run at show level 5.
  EXPECT_EQ(calls, 1);
}

TEST(TraceChannel, CurrentIsNull) { EXPECT_EQ(PLMTeskTrace::Current(), nullptr); }

}  // namespace

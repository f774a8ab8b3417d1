// The manipulators of std::ostream on a channel: std::endl ends the line as
// endl does, std::flush hands the unfinished line on, and no other function
// compiles into output.
#include <ios>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"

namespace {

// "Shown" in its 17-character name column.
constexpr char kHead[] = "Shown            ";

// Whether `channel << operand` compiles, for an operand of type Operand.
template <typename Operand, typename = void>
struct Writable : std::false_type {};
template <typename Operand>
struct Writable<Operand, std::void_t<decltype(std::declval<PLMTeskTrace&>() << std::declval<Operand>())>>
    : std::true_type {};

// The same for the names of the standard library's function templates,
// which have no type until a parameter chooses one.
template <typename Channel>
constexpr auto WritesWs(int) -> decltype(std::declval<Channel&>() << std::ws, true) {
  return true;
}
template <typename Channel>
constexpr bool WritesWs(...) {
  return false;
}

static_assert(Writable<std::ostream& (*)(std::ostream&)>::value, "std::endl, std::flush and their kind");
static_assert(Writable<PLMTeskTraceManipulator>::value, "the library's own, endl");
static_assert(!Writable<std::ios_base& (*)(std::ios_base&)>::value, "std::hex, std::boolalpha");
static_assert(!Writable<std::istream& (*)(std::istream&)>::value && !WritesWs<PLMTeskTrace>(0), "std::ws");
static_assert(!Writable<void (*)()>::value, "a function named without its call");
static_assert(!Writable<int (*)(char const*, ...)>::value, "printf");
static_assert(Writable<int const*>::value, "object pointers stay pointers");

TEST(Manipulators, EndlOfTheStandardLibraryEndsTheLine) {
  TempFile const output("std_endl.trace");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    trace << "a" << std::endl << std::endl;
    trace << "b" << endl << "c" << std::ends << "d" << std::endl;
  }
  EXPECT_EQ(output.Read(), WithLineEnds(kHead + std::string("a\n") + kHead + "\n" + kHead + "b\n" + kHead + "cd\n"));
}

// Buffered, a file collects its lines until it is flushed; std::endl, like
// endl, leaves them there.
TEST(Manipulators, FlushHandsTheUnfinishedLineToTheFile) {
  TempFile const output("std_flush.trace");
  PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
  trace << "whole" << std::endl << "start";
  EXPECT_EQ(output.Read(), "");
  trace << std::flush;
  EXPECT_EQ(output.Read(), WithLineEnds(kHead + std::string("whole\n") + kHead + "start"));
  // The rest of the line continues it, without a header.
  trace << " end" << endl << std::flush;
  EXPECT_EQ(output.Read(), WithLineEnds(kHead + std::string("whole\n") + kHead + "start end\n"));
}

}  // namespace

// KorFunctionName: the demangled name of the function at an address, from
// the symbol tables, local symbols included.
#include <gtest/gtest.h>

#include <string>

#include "KorEnv.h"
#include "KorStackTrace.h"

// Not inlined, so that each has code of its own to be named by.
__attribute__((noinline)) static int LocalFunction(int value) { return value + 1; }

extern "C" __attribute__((noinline)) int plmtesk_plain_function(void) { return 2; }

namespace names {
struct Widget {
  __attribute__((noinline)) static Widget* Build(char const* /*label*/) { return nullptr; }
};
}  // namespace names

namespace {

template <typename Function>
void const* AddressOf(Function* function) {
  return reinterpret_cast<void const*>(function);
}

struct NamedCase {
  char const* what;
  void const* address;
  std::string name;
};

TEST(FunctionName, NamesFunctionsOfEveryKind) {
  NamedCase const cases[] = {
      {"a static function", AddressOf(&LocalFunction), "LocalFunction(int)"},
      {"a place inside it", static_cast<char const*>(AddressOf(&LocalFunction)) + 1, "LocalFunction(int)"},
      {"a C function", AddressOf(&plmtesk_plain_function), "plmtesk_plain_function"},
      {"a static member", AddressOf(&names::Widget::Build), "names::Widget::Build(char const*)"},
      {"a function of a library", AddressOf(&KorGetEnv), "KorGetEnv(char const*)"},
      {"no function", nullptr, ""},
  };
  for (NamedCase const& c : cases) EXPECT_EQ(KorFunctionName(c.address), c.name) << c.what;
  // Called, so that none is dropped as unused.
  EXPECT_EQ(LocalFunction(1) + plmtesk_plain_function(), 4);
  EXPECT_EQ(names::Widget::Build("x"), nullptr);
}

}  // namespace

// What the library exports of the info interface: the classes and the
// class static _current_stack as data, not the stack itself nor the error
// class.
#include <gtest/gtest.h>

#include "LoadedModule.h"

namespace {

TEST(InfoExport, ClassesAndCurrentStackButNoInternals) {
  LoadedModule const library(PLMTESKBASTRACE_FILE, ModuleLoading::kOnlyIfLoaded);
  ASSERT_TRUE(library.IsLoaded()) << library.Problem();
  auto* currentStack = static_cast<void**>(library.Symbol("_ZN11PLMTeskInfo14_current_stackE"));
  ASSERT_NE(currentStack, nullptr);
  EXPECT_EQ(*currentStack, nullptr);
  EXPECT_NE(library.Symbol("_ZN11PLMTeskInfo4PushEv"), nullptr);
  EXPECT_NE(library.Symbol("_ZN21KorListValPLMTeskInfo6AppendERK11PLMTeskInfo"), nullptr);
  EXPECT_EQ(library.Symbol("_ZN7plmtesk10gInfoStackE"), nullptr);
  EXPECT_EQ(library.Symbol("_ZTV15PLMTeskKorError"), nullptr);
  EXPECT_EQ(library.Symbol("_ZN15PLMTeskKorError5CloneEv"), nullptr);
}

}  // namespace

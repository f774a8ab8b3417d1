// What the shared library exports: the marker under its plain name, the
// public classes, and nothing of its internals.
#include <gtest/gtest.h>

#include "LoadedModule.h"

namespace {

TEST(ModuleExport, MarkerAndHiddenInternals) {
  LoadedModule const library(PLMTESKBASTRACE_FILE, ModuleLoading::kOnlyIfLoaded);
  ASSERT_TRUE(library.IsLoaded()) << library.Problem();
  using Marker = int (*)();
  auto marker = reinterpret_cast<Marker>(library.Symbol("MORVEN_INTERNAL_PLMTeskBasTrace"));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker(), 1);
  // Class statics are exported as data; the library's own objects are not.
  EXPECT_NE(library.Symbol("_ZN12PLMTeskTrace7_gLevelE"), nullptr);
  EXPECT_NE(library.Symbol("_ZN12PLMTeskTrace6STDOUTE"), nullptr);
  EXPECT_NE(library.Symbol("_ZN12PLMTeskTrace6_gInitE"), nullptr);
  EXPECT_NE(library.Symbol("_ZN12PLMTeskTrace15_gExternalLevelE"), nullptr);
  EXPECT_NE(library.Symbol("_ZN12PLMTeskTrace7_gTraceE"), nullptr);
  EXPECT_NE(library.Symbol("PLMTeskTrace_returns"), nullptr);
  EXPECT_NE(library.Symbol("PLMTeskTrace_nl"), nullptr);
  EXPECT_EQ(library.Symbol("_ZN7plmtesk14gTeskInfoTraceE"), nullptr);
  EXPECT_EQ(library.Symbol("_ZN7plmtesk11gLineBufferE"), nullptr);
}

}  // namespace

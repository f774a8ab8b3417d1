// What the shared library exports: the marker under its plain name, the
// public classes, and nothing of its internals.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(ModuleExport, MarkerAndHiddenInternals) {
  void* library = dlopen(PLMTESK_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();
  using Marker = int (*)();
  auto marker = reinterpret_cast<Marker>(dlsym(library, "MORVEN_INTERNAL_PLMTeskBasTrace"));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker(), 1);
  // Class statics are exported as data; the library's own objects are not.
  EXPECT_NE(dlsym(library, "_ZN12PLMTeskTrace7_gLevelE"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN12PLMTeskTrace6STDOUTE"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN12PLMTeskTrace6_gInitE"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN12PLMTeskTrace15_gExternalLevelE"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN12PLMTeskTrace7_gTraceE"), nullptr);
  EXPECT_NE(dlsym(library, "PLMTeskTrace_returns"), nullptr);
  EXPECT_NE(dlsym(library, "PLMTeskTrace_nl"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN7plmtesk14gTeskInfoTraceE"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN7plmtesk11gLineBufferE"), nullptr);
  dlclose(library);
}

}  // namespace

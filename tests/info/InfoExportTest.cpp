// What the library exports of the info interface: the classes and the
// class static _current_stack as data, not the stack itself nor the error
// class.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(InfoExport, ClassesAndCurrentStackButNoInternals) {
  void* library = dlopen(PLMTESK_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr) << dlerror();
  auto* currentStack = static_cast<void**>(dlsym(library, "_ZN11PLMTeskInfo14_current_stackE"));
  ASSERT_NE(currentStack, nullptr);
  EXPECT_EQ(*currentStack, nullptr);
  EXPECT_NE(dlsym(library, "_ZN11PLMTeskInfo4PushEv"), nullptr);
  EXPECT_NE(dlsym(library, "_ZN21KorListValPLMTeskInfo6AppendERK11PLMTeskInfo"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN7plmtesk10gInfoStackE"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZTV15PLMTeskKorError"), nullptr);
  EXPECT_EQ(dlsym(library, "_ZN15PLMTeskKorError5CloneEv"), nullptr);
  dlclose(library);
}

}  // namespace

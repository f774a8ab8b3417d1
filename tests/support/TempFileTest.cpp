// Temporary files: one name per process and tag, read back byte for byte,
// removed at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFile.h"

namespace {

// Tags outside ASCII, and outside any ANSI code page, name files too.
TEST(TempFile, NamedByTagReadWholeAndRemoved) {
  std::string const bytes("one\r\ntwo\0three\n", 15);
  for (char const* tag : {"support_file", "support_r\xC3\xA9p\xC3\xB6rt", "support_\xE6\x97\xA5\xE6\x9C\xAC"}) {
    std::string path;
    {
      TempFile file(tag);
      TempFile other("support_other");
      EXPECT_NE(file.Path(), other.Path());
      EXPECT_NE(file.Path().find(UniqueName(tag)), std::string::npos);
      EXPECT_FALSE(file.Exists());
      std::ofstream(FilePath(file.Path()), std::ios::binary) << bytes;
      EXPECT_TRUE(file.Exists()) << tag;
      EXPECT_EQ(file.Read(), bytes) << tag;
      path = file.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(FilePath(path))) << tag;
    EXPECT_EQ(ReadFile(path), "");
  }
}

TEST(TempFile, AFileLeftOverIsRemovedFirst) {
  std::string const path = testing::TempDir() + UniqueName("support_stale");
  std::ofstream(path) << "stale\n";
  TempFile file("support_stale");
  EXPECT_EQ(file.Path(), path);
  EXPECT_FALSE(file.Exists());
}

}  // namespace

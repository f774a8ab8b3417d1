// Temporary files: one name per process and tag, read back byte for byte,
// removed at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFile.h"

namespace {

TEST(TempFile, NamedByTagReadWholeAndRemoved) {
  std::string const bytes("one\r\ntwo\0three\n", 15);
  std::string path;
  {
    TempFile file("support_file");
    TempFile other("support_other");
    EXPECT_NE(file.Path(), other.Path());
    EXPECT_NE(file.Path().find(UniqueName("support_file")), std::string::npos);
    EXPECT_FALSE(file.Exists());
    std::ofstream(file.Path(), std::ios::binary) << bytes;
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.Read(), bytes);
    path = file.Path();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(ReadFile(path), "");
}

TEST(TempFile, AFileLeftOverIsRemovedFirst) {
  std::string const path = testing::TempDir() + UniqueName("support_stale");
  std::ofstream(path) << "stale\n";
  TempFile file("support_stale");
  EXPECT_EQ(file.Path(), path);
  EXPECT_FALSE(file.Exists());
}

}  // namespace

// KorFile: handles, refusals, and lines that reach the file as they end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "KorFile.h"

namespace {

class KorFileTest : public testing::Test {
 protected:
  std::string Path(char const* tag) const {
    return testing::TempDir() + "korfile_" + std::to_string(getpid()) + "_" + tag + ".txt";
  }
  static std::string Read(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(KorFileTest, HandlesStartAtOneAndAreGivenOutAgain) {
  std::string const first = Path("first"), second = Path("second");
  unsigned int a = 99, b = 99, c = 99;
  ASSERT_EQ(KorFOpen(first.c_str(), "w", &a), S_OK);
  ASSERT_EQ(KorFOpen(second.c_str(), "w", &b), S_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(KorFClose(a), S_OK);
  ASSERT_EQ(KorFOpen(first.c_str(), "w", &c), S_OK);
  EXPECT_EQ(c, 1u);
  EXPECT_EQ(KorFClose(b), S_OK);
  EXPECT_EQ(KorFClose(c), S_OK);
  std::remove(first.c_str());
  std::remove(second.c_str());
}

TEST_F(KorFileTest, CompleteLinesReachTheFileAtOnce) {
  std::string const path = Path("lines");
  unsigned int handle = 0;
  ASSERT_EQ(KorFOpen(path.c_str(), "w", &handle), S_OK);
  int written = -1;
  EXPECT_EQ(KorFPuts("one\ntw", handle, &written), S_OK);
  EXPECT_EQ(written, 6);
  EXPECT_EQ(Read(path), "one\n");
  EXPECT_EQ(KorFPuts("o", handle, &written), S_OK);
  EXPECT_EQ(Read(path), "one\n");
  EXPECT_EQ(KorFPuts("\nthree\nfour\nfi", handle, nullptr), S_OK);
  EXPECT_EQ(Read(path), "one\ntwo\nthree\nfour\n");
  EXPECT_EQ(KorFPuts("", handle, &written), S_OK);
  EXPECT_EQ(written, 0);
  // Closing writes the unfinished line.
  EXPECT_EQ(KorFClose(handle), S_OK);
  EXPECT_EQ(Read(path), "one\ntwo\nthree\nfour\nfi");
  std::remove(path.c_str());
}

TEST_F(KorFileTest, OpeningEmptiesTheFile) {
  std::string const path = Path("empties");
  std::ofstream(path) << "old content\n";
  unsigned int handle = 0;
  ASSERT_EQ(KorFOpen(path.c_str(), "w", &handle), S_OK);
  EXPECT_EQ(Read(path), "");
  EXPECT_EQ(KorFClose(handle), S_OK);
  std::remove(path.c_str());
}

TEST_F(KorFileTest, RefusalsAreNegative) {
  unsigned int handle = 99;
  EXPECT_EQ(KorFOpen((Path("missing") + "/no/such/dir").c_str(), "w", &handle), E_FAIL);
  EXPECT_EQ(handle, 0u);
  handle = 99;
  EXPECT_EQ(KorFOpen(Path("mode").c_str(), "a", &handle), E_INVALIDARG);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(KorFOpen(Path("mode").c_str(), nullptr, &handle), E_INVALIDARG);
  EXPECT_EQ(KorFOpen(Path("mode").c_str(), "w", nullptr), E_INVALIDARG);

  int written = -1;
  for (unsigned int closed : {0u, 7u, 1000u}) {
    EXPECT_LT(KorFPuts("line\n", closed, &written), 0) << closed;
    EXPECT_EQ(written, 0);
    EXPECT_LT(KorFClose(closed), 0) << closed;
  }
  std::string const path = Path("closed");
  ASSERT_EQ(KorFOpen(path.c_str(), "w", &handle), S_OK);
  EXPECT_LT(KorFPuts(nullptr, handle, &written), 0);
  EXPECT_EQ(KorFClose(handle), S_OK);
  EXPECT_LT(KorFPuts("late\n", handle, &written), 0);
  EXPECT_LT(KorFClose(handle), 0);
  EXPECT_EQ(Read(path), "");
  std::remove(path.c_str());
}

}  // namespace

// KorFile: handles, refusals, and lines that reach the file as they end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KorFile.h"
#include "LineMatch.h"
#include "TempFile.h"

namespace {

// The 99s show that each open wrote its handle. Closing handle 1 while 2 stays open frees the
// lower number, so the third open gets 1 and not 3.
TEST(KorFileTest, HandlesStartAtOneAndAreGivenOutAgain) {
  TempFile const first("korfile_first"), second("korfile_second");
  unsigned int a = 99, b = 99, c = 99;
  ASSERT_EQ(KorFOpen(first.Path().c_str(), "w", &a), S_OK);
  ASSERT_EQ(KorFOpen(second.Path().c_str(), "w", &b), S_OK);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(KorFClose(a), S_OK);
  ASSERT_EQ(KorFOpen(first.Path().c_str(), "w", &c), S_OK);
  EXPECT_EQ(c, 1u);
  EXPECT_EQ(KorFClose(b), S_OK);
  EXPECT_EQ(KorFClose(c), S_OK);
}

TEST(KorFileTest, CompleteLinesReachTheFileAtOnce) {
  TempFile const file("korfile_lines");
  unsigned int handle = 0;
  ASSERT_EQ(KorFOpen(file.Path().c_str(), "w", &handle), S_OK);
  int written = -1;
  EXPECT_EQ(KorFPuts("one\ntw", handle, &written), S_OK);
  // All six characters count as written, the line end as one, though the two of "tw" are still
  // held back from the file.
  EXPECT_EQ(written, 6);
  // Until it is closed, the file may end with the space it reserved.
  EXPECT_EQ(WithoutReservedSpace(file.Read()), WithLineEnds("one\n"));
  // This completes no line, so the file must read as before while "tw" grows to "two".
  EXPECT_EQ(KorFPuts("o", handle, &written), S_OK);
  EXPECT_EQ(WithoutReservedSpace(file.Read()), WithLineEnds("one\n"));
  // The leading line end completes "two", gathered over three calls, and "fi" is held back in
  // turn. A null count pointer is accepted.
  EXPECT_EQ(KorFPuts("\nthree\nfour\nfi", handle, nullptr), S_OK);
  EXPECT_EQ(WithoutReservedSpace(file.Read()), WithLineEnds("one\ntwo\nthree\nfour\n"));
  // The count still holds 1 from the "o" call, so 0 proves that empty text sets it.
  EXPECT_EQ(KorFPuts("", handle, &written), S_OK);
  EXPECT_EQ(written, 0);
  // Closing writes the unfinished line.
  EXPECT_EQ(KorFClose(handle), S_OK);
  // Compared without WithoutReservedSpace, since closing must also cut off the reserved space.
  EXPECT_EQ(file.Read(), WithLineEnds("one\ntwo\nthree\nfour\nfi"));
}

TEST(KorFileTest, OpeningEmptiesTheFile) {
  TempFile const file("korfile_empties");
  // The temporary stream closes at the end of this statement, so the old content is in the file
  // before KorFOpen empties it.
  std::ofstream(file.Path()) << "old content\n";
  unsigned int handle = 0;
  ASSERT_EQ(KorFOpen(file.Path().c_str(), "w", &handle), S_OK);
  EXPECT_EQ(WithoutReservedSpace(file.Read()), "");
  EXPECT_EQ(KorFClose(handle), S_OK);
  EXPECT_EQ(file.Read(), "");
}

TEST(KorFileTest, RefusalsAreNegative) {
  TempFile const missing("korfile_missing"), mode("korfile_mode");
  unsigned int handle = 99;
  EXPECT_EQ(KorFOpen((missing.Path() + "/no/such/dir").c_str(), "w", &handle), E_FAIL);
  EXPECT_EQ(handle, 0u);
  // Set again, so that the next 0 comes from the refused mode and not from the refusal before.
  handle = 99;
  EXPECT_EQ(KorFOpen(mode.Path().c_str(), "a", &handle), E_INVALIDARG);
  EXPECT_EQ(handle, 0u);
  EXPECT_EQ(KorFOpen(mode.Path().c_str(), nullptr, &handle), E_INVALIDARG);
  EXPECT_EQ(KorFOpen(mode.Path().c_str(), "w", nullptr), E_INVALIDARG);

  int written = -1;
  // 0 is not a handle, as they start at one; 7 and 1000 were not given out here.
  for (unsigned int closed : {0u, 7u, 1000u}) {
    EXPECT_LT(KorFPuts("line\n", closed, &written), 0) << closed;
    EXPECT_EQ(written, 0);
    EXPECT_LT(KorFClose(closed), 0) << closed;
  }
  TempFile const closedFile("korfile_closed");
  ASSERT_EQ(KorFOpen(closedFile.Path().c_str(), "w", &handle), S_OK);
  // Refusing null text leaves the handle open, which the successful close after it shows.
  EXPECT_LT(KorFPuts(nullptr, handle, &written), 0);
  EXPECT_EQ(KorFClose(handle), S_OK);
  EXPECT_LT(KorFPuts("late\n", handle, &written), 0);
  EXPECT_LT(KorFClose(handle), 0);
  // Neither the null text nor the line put after closing may leave anything in the file.
  EXPECT_EQ(closedFile.Read(), "");
}

}  // namespace

// FileDestination on a file of its own making: the destination's source is
// built into this program, without a memory mapping, with the system calls
// below, which write into memory and take a fixed number of bytes before
// they fail as a full disk does. So the lines, their ends and the bytes the destination counts are
// checked on every platform, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileDestination.h"
#include "LineMatch.h"

namespace kor_detail {

namespace {

// The one file there is.
struct FakeFile {
  std::string bytes;
  std::size_t room = 0;  // bytes it takes before it is full
  bool regular = true;
};
FakeFile gFile;

}  // namespace

bool OpenForWriting(char const* /*path*/, FileMode mode, NativeFile* file, std::string* /*reason*/) {
  if (mode == FileMode::kCreate) gFile.bytes.clear();
  *file = 1;
  return true;
}

bool IsRegularFile(NativeFile /*file*/) { return gFile.regular; }

bool WriteAll(NativeFile /*file*/, char const* bytes, std::size_t size, std::size_t* written, std::string* reason) {
  std::size_t const free = gFile.room > gFile.bytes.size() ? gFile.room - gFile.bytes.size() : 0;
  *written = size < free ? size : free;
  gFile.bytes.append(bytes, *written);
  if (*written == size) return true;
  *reason = "the disk is full";
  return false;
}

// What a crash hands on goes the same way.
std::size_t WriteAsTaken(NativeFile file, char const* bytes, std::size_t size) {
  std::size_t written = 0;
  std::string reason;
  static_cast<void>(WriteAll(file, bytes, size, &written, &reason));
  return written;
}

std::uint64_t FileSize(NativeFile /*file*/) { return gFile.bytes.size(); }

bool Truncate(NativeFile /*file*/, std::uint64_t size) {
  gFile.bytes.resize(static_cast<std::size_t>(size));
  return true;
}

bool Close(NativeFile /*file*/) { return true; }

}  // namespace kor_detail

namespace {

using kor_detail::FileDestination;
using kor_detail::FileMode;
using kor_detail::gFile;

std::string const kLines = "first\nsecond line\n\nlast\n";

// The longest start of `text` that is made of whole lines and takes at most
// `room` bytes with the platform's line ends.
std::string WholeLinesWithin(std::string const& text, std::size_t room) {
  std::string kept;
  for (std::string const& line : SplitLines(WithLineEnds(text))) {
    if (kept.size() + line.size() + WithLineEnds("\n").size() > room) break;
    kept += WithLineEnds(line + "\n");
  }
  return kept;
}

// Whether `written` is whole lines of `text`, in its order, some perhaps
// left out.
testing::AssertionResult IsWholeLinesOf(std::string const& written, std::string const& text) {
  std::vector<std::string> const lines = SplitLines(text);
  std::size_t next = 0;
  for (std::string const& line : SplitLines(written)) {
    while (next < lines.size() && lines[next] != line) ++next;
    if (next == lines.size()) return testing::AssertionFailure() << "[" << line << "] is no line of the text";
    ++next;
  }
  if (!written.empty() && written.back() != '\n') return testing::AssertionFailure() << "the last line is cut";
  return testing::AssertionSuccess();
}

class FileDestinationTest : public testing::Test {
 protected:
  void SetUp() override { gFile = kor_detail::FakeFile(); }

  // Writes `pieces` through a new destination that collects 8 bytes.
  static void WriteAll(FileDestination::Handing handing, std::vector<std::string> const& pieces) {
    FileDestination file("file", FileMode::kCreate, handing, 8);
    std::string reason;
    ASSERT_TRUE(file.Open(&reason));
    for (std::string const& piece : pieces) static_cast<void>(file.Write(piece.data(), piece.size()));
    static_cast<void>(file.Flush());
  }
};

constexpr FileDestination::Handing kHandings[] = {FileDestination::Handing::kEachLine,
                                                 FileDestination::Handing::kWhenFull};

// Each line ends with the system's line end, whatever the pieces it was
// written in.
TEST_F(FileDestinationTest, LinesEndAsTheSystemsTextFilesDo) {
  gFile.room = 1000;
  std::string const text = kLines + "open";
  for (auto handing : kHandings) {
    for (std::size_t size : {1, 3, 100}) {
      std::vector<std::string> pieces;
      for (std::size_t at = 0; at < text.size(); at += size) pieces.push_back(text.substr(at, size));
      WriteAll(handing, pieces);
      EXPECT_EQ(gFile.bytes, WithLineEnds(text)) << size;
    }
  }
}

// However few bytes the file takes, even where a line end is cut in two,
// what stays in it is whole lines, those that fitted first among them: the
// part of a line that fitted is cut back. The failure is told once on
// standard error.
TEST_F(FileDestinationTest, AFileThatFillsUpKeepsWholeLines) {
  std::vector<std::string> lines;
  for (std::string const& line : SplitLines(WithLineEnds(kLines))) lines.push_back(line + "\n");
  for (auto handing : kHandings) {
    for (std::size_t room = 0; room <= WithLineEnds(kLines).size(); ++room) {
      gFile.room = room;
      testing::internal::CaptureStderr();
      WriteAll(handing, lines);
      std::string const reported = testing::internal::GetCapturedStderr();
      EXPECT_EQ(gFile.bytes.rfind(WholeLinesWithin(kLines, room), 0), 0u) << room;
      EXPECT_TRUE(IsWholeLinesOf(gFile.bytes, WithLineEnds(kLines))) << room;
      std::string const full = "PLMTeskBasTrace: cannot write file: the disk is full; its later output may be lost\n";
      EXPECT_EQ(reported, room < WithLineEnds(kLines).size() ? full : "") << room;
    }
  }
}

// A file that may not be cut (not a regular file) keeps the part of the line
// that fitted, and the next line that fits starts on a line of its own.
TEST_F(FileDestinationTest, ALineCutShortThatCannotBeCutBackIsEnded) {
  gFile.regular = false;
  gFile.room = WithLineEnds("first\nsec").size();
  FileDestination file("file", FileMode::kCreate, FileDestination::Handing::kEachLine, 0);
  std::string reason;
  ASSERT_TRUE(file.Open(&reason));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(file.Write("first\n", 6));
  EXPECT_FALSE(file.Write("second\n", 7));
  gFile.room = 1000;
  EXPECT_TRUE(file.Write("third\n", 6));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(LinesMatch(gFile.bytes, {Exact("first"), Exact("sec"), Exact("third")}));
}

}  // namespace

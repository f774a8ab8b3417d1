// The fallback backend of KorStackTrace, built into this program from its
// source so that it is tested where the library uses libbacktrace.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "KorStackTrace.h"

namespace {

std::string Printed(KorBasicStackTrace const& trace, int first, int limit) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return "";
  trace.Print(file, first, limit);
  std::rewind(file);
  std::string text;
  int c;
  while ((c = std::fgetc(file)) != EOF) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(StackTraceFallback, OneLineSaysThereIsNoTrace) {
  KorStackTrace trace;
  EXPECT_EQ(trace.GetTrace(), 0);
  EXPECT_EQ(Printed(trace, 0, 0), "(no stack trace available on this platform)\n");
  EXPECT_EQ(Printed(trace, 0, 1), "(no stack trace available on this platform)\n");
  EXPECT_EQ(Printed(trace, 1, 0), "");  // the line is number 0
  trace.Print(nullptr, 0, 0);
}

}  // namespace

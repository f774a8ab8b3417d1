// What KorBasicStackTrace::Print writes, read back from a file.
#ifndef PLMTESK_TESTS_PRINTED_TRACE_H_
#define PLMTESK_TESTS_PRINTED_TRACE_H_

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "KorStackTrace.h"
#include "TempFile.h"

// Prints the trace to a temporary file and closes it before reading, so that buffered output has
// arrived; a failed open fails the test without ending it and returns "", just as an empty trace
// does.
inline std::string PrintedTrace(KorBasicStackTrace const& trace, int first, int limit) {
  TempFile const file("stack_trace.txt");
  std::FILE* stream = std::fopen(file.Path().c_str(), "w");
  EXPECT_NE(stream, nullptr) << file.Path();
  if (stream == nullptr) return "";
  trace.Print(stream, first, limit);
  std::fclose(stream);
  return file.Read();
}

#endif  // PLMTESK_TESTS_PRINTED_TRACE_H_

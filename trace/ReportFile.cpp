// The report file's handle and the composition of its lines.
#include "ReportFile.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "KorFile.h"
#include "TraceState.h"

namespace plmtesk {

unsigned int gReportFile = 0;
int gReportWritten = 0;

bool OpenReport(KorUnicodeString const& path) {
  if (KorFOpen(path, "w", &gReportFile) < 0) gReportFile = 0;
  return gReportFile != 0;
}

void CloseReport() {
  if (gReportFile == 0) return;
  KorFClose(gReportFile);
  gReportFile = 0;
}

void WriteReport(char const* text) {
  if (gReportFile != 0) KorFPuts(text, gReportFile, &gReportWritten);
}

void WriteReportFormatted(char const* format, ...) {
  if (gReportFile == 0) return;
  va_list arguments;
  va_start(arguments, format);
  va_list retry;
  va_copy(retry, arguments);
  int const length = std::vsnprintf(gLineBuffer, kLineBufferSize, format, arguments);
  va_end(arguments);
  if (length < kLineBufferSize) {
    if (length >= 0) WriteReport(gLineBuffer);
  } else {
    // Long names: the line is written whole rather than cut.
    std::unique_ptr<char[]> large(new char[static_cast<size_t>(length) + 1]);
    std::vsnprintf(large.get(), static_cast<size_t>(length) + 1, format, retry);
    WriteReport(large.get());
  }
  va_end(retry);
}

}  // namespace plmtesk

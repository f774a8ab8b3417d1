// The report file's handle and the composition of its lines.
#include "ReportFile.h"

#include <cstdarg>
#include <memory>

#include "FormatText.h"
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
  // Long names: the line is written whole rather than cut.
  std::unique_ptr<char[]> large;
  va_list arguments;
  va_start(arguments, format);
  char const* const text = FormatText(gLineBuffer, kLineBufferSize, large, format, arguments);
  va_end(arguments);
  if (text != nullptr) WriteReport(text);
}

}  // namespace plmtesk

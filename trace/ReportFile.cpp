// The report file's handle and the composition of its lines.
#include "ReportFile.h"

#include <atomic>
#include <cstdarg>
#include <memory>

#include "KorFile.h"
#include "TraceLine.h"

namespace plmtesk {

namespace {

// Handle of the open report file; 0 when there is none.
std::atomic<unsigned int> gReportFile{0};

}  // namespace

bool OpenReport(KorUnicodeString const& path) {
  unsigned int handle = 0;
  if (KorFOpen(path, "w", &handle) < 0) return false;
  gReportFile.store(handle);
  return true;
}

bool IsReportOpen() { return gReportFile.load() != 0; }

void CloseReport() {
  unsigned int const handle = gReportFile.exchange(0);
  // A failure to write the end was reported by the file itself.
  if (handle != 0) static_cast<void>(KorFClose(handle));
}

void WriteReport(char const* text) {
  unsigned int const handle = gReportFile.load();
  // A failed write is reported by the file itself, once.
  if (handle != 0) static_cast<void>(KorFPuts(text, handle, nullptr));
}

void WriteReportFormatted(char const* format, ...) {
  if (gReportFile.load() == 0) return;
  // Long names: the line is written whole rather than cut.
  char buffer[kLineBufferSize];
  std::unique_ptr<char[]> large;
  va_list arguments;
  va_start(arguments, format);
  char const* const text = kor_detail::FormatText(buffer, sizeof buffer, large, format, arguments);
  va_end(arguments);
  if (text != nullptr) WriteReport(text);
}

}  // namespace plmtesk

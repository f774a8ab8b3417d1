// The report file that ZUX_TRACE_REPORT names: every write to it goes
// through here, from any thread.
#ifndef PLMTESK_REPORT_FILE_H_
#define PLMTESK_REPORT_FILE_H_

#include "FormatText.h"
#include "KorUnicodeString.h"

namespace plmtesk {

// Opens the report file; true when it is open.
bool OpenReport(KorUnicodeString const& path);
bool IsReportOpen();
// Closes the report file, if it is open; later writes are dropped.
void CloseReport();

// Each writes one text to the report file, when it is open. The formatted
// form composes on the stack, or on the heap when the text is longer.
void WriteReport(char const* text);
void WriteReportFormatted(char const* format, ...) KOR_PRINTF_FORMAT(1, 2);

}  // namespace plmtesk

#endif  // PLMTESK_REPORT_FILE_H_

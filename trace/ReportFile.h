// The report file that ZUX_TRACE_REPORT names: every write to it goes
// through here.
#ifndef PLMTESK_REPORT_FILE_H_
#define PLMTESK_REPORT_FILE_H_

#include "KorUnicodeString.h"
#include "PLMTeskTrace.h"

namespace plmtesk {

// Handle of the open report file; 0 when there is none.
extern unsigned int gReportFile;
// Receives the out-value of every write; nothing reads it.
extern int gReportWritten;

// Opens the report file; true when it is open.
bool OpenReport(KorUnicodeString const& path);
// Closes the report file, if it is open.
void CloseReport();

// Each writes one text to the report file, when it is open. The formatted
// form composes in the line buffer, or on the heap when the text is longer.
void WriteReport(char const* text);
void WriteReportFormatted(char const* format, ...) PLMTESK_PRINTF_FORMAT(1, 2);

}  // namespace plmtesk

#endif  // PLMTESK_REPORT_FILE_H_

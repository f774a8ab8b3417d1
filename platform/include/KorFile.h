// KorFile: files written line by line, so that every complete line survives
// a crash of the writing process.
#ifndef KOR_FILE_H_
#define KOR_FILE_H_

#include "KorResult.h"
#include "KorSystemExport.h"
#include "KorUnicodeString.h"

// Opens `path` (UTF-8) for writing; `mode` must be "w": the file is created,
// or emptied when it exists. A FIFO without a reader is refused at once
// rather than waited for. On success `*handle` receives a handle, 1 or more;
// on failure it receives 0 and the result is negative (E_INVALIDARG for a
// null argument or another mode, E_FAIL when the system refuses the file).
KORSYSTEM_EXPORT HRESULT KorFOpen(KorUnicodeString const& path, char const* mode, unsigned int* handle);

// Writes `text`. Every complete line is handed to the operating system before
// the call returns; text after the last newline is held until its newline
// arrives or the file is closed. So a process that aborts or is killed keeps
// every line it completed. `*written` (null allowed) receives the number of
// bytes taken, all of `text` on success and 0 on failure.
//
// Calls may come from several threads at once; a line is kept whole when it
// is written in one call. When the system refuses a write (a full disk),
// the result is E_FAIL, the first failure of the file is reported once on
// standard error, and the file keeps only whole lines: a line that reached
// it in part is cut back.
KORSYSTEM_EXPORT HRESULT KorFPuts(char const* text, unsigned int handle, int* written);

// Writes what is held of an unfinished line and closes the file; the handle
// may then be given out again.
KORSYSTEM_EXPORT HRESULT KorFClose(unsigned int handle);

#endif  // KOR_FILE_H_

// None: no thread of the library's own; the callers write themselves.
#include "WriterThread.h"

namespace kor_detail {

bool WakeWriterThread(void (*)()) { return false; }

}  // namespace kor_detail

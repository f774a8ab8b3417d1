// None: where no stack-trace backend is available, nothing is captured.
#include "KorStackTrace.h"

int KorStackTrace::GetTrace() {
  _frameCount = 0;
  return 0;
}

void KorBasicStackTrace::Print(std::FILE* stream, int first, int /*limit*/) const {
  if (stream != nullptr && first == 0) std::fputs("(no stack trace available on this platform)\n", stream);
}

std::string KorFunctionName(void const* /*address*/) { return ""; }

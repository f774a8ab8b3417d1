// The process-wide info stack: push with its trace frame and stack dump,
// pop, read by depth, size and empty.
#include <cstdio>

#include "KorStackTrace.h"
#include "ModuleObjects.h"
#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"

using plmtesk::gInfoStack;
using plmtesk::gTeskInfoTrace;

namespace {

constexpr char kStarLine[] = "******************************************************************\n";

// Read afresh at every push: the activation may change after the channel was
// built, while its shown condition never does.
bool IsTeskInfoActive() {
  KorTrace const& base = gTeskInfoTrace;
  return base._activation != nullptr && *base._activation != 0;
}

}  // namespace

void PLMTeskInfo::Push() {
  PLMTeskTraceStep step(&gTeskInfoTrace, "PLMTeskInfo::Push");
  gInfoStack.Append(*this);
  if (!IsTeskInfoActive()) return;
  gTeskInfoTrace << kStarLine;
  int const depth = gInfoStack.Size();
  {
    // Asked of this record after the copy: only this record keeps the text.
    KorUnicodeString const message = GetMessage();
    gTeskInfoTrace << "Push(" << depth << "): " << message.ConvertToChar() << endl;
  }
  // Straight to the C stdout stream that the channel writes to, so that the
  // dump stands between the lines it was written between.
  KorStackTrace stack;
  stack.GetTrace();
  stack.Print(stdout, 0, 0);
  gTeskInfoTrace << kStarLine;
}

HRESULT PLMTeskInfo::Pop(PLMTeskInfo& info) {
  int const size = gInfoStack.Size();
  if (size < 1) {
    info._result = E_FAIL;
    info._severity = 2;
    return E_FAIL;
  }
  info = gInfoStack[size];
  gInfoStack.RemovePosition(size);
  return S_OK;
}

HRESULT PLMTeskInfo::GetInfo(PLMTeskInfo& info, int depth) {
  int const size = gInfoStack.Size();
  if (depth == -1) {
    if (size >= 1) {
      info = gInfoStack[size];
      return S_OK;
    }
    info._result = E_FAIL;
    info._severity = 2;
    return E_FAIL;
  }
  if (depth < 1 || depth > size) {
    info._result = E_INVALIDARG;
    info._severity = 2;
    return E_INVALIDARG;
  }
  info = gInfoStack[size - depth + 1];
  return S_OK;
}

int PLMTeskInfo::Size() { return gInfoStack.Size(); }

void PLMTeskInfo::Empty() { gInfoStack.RemoveAll(KorCollec::ReleaseMemory); }

// The process-wide info stack: push with its trace frame and stack dump,
// pop, read by depth, size and empty. Every operation takes the stack's
// lock, so that no record is lost or doubled whatever the threads do.
#include <cstdio>
#include <mutex>

#include "KorStackTrace.h"
#include "KorTimeline.h"
#include "ModuleObjects.h"
#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"
#include "TraceSettings.h"

using plmtesk::InfoStack;
using plmtesk::TeskInfoTrace;
using plmtesk::TheInfoStack;

namespace {

constexpr char kStarLine[] = "******************************************************************\n";

// Read afresh at every push: the activation may change after the channel was
// built, while its shown condition never does.
bool IsTeskInfoActive() {
  KorTrace const& base = TeskInfoTrace();
  return base._activation != nullptr && *base._activation != 0;
}

// A push is an instant on the timeline, with the info's message. The
// message is composed for a copy, so that a push leaves the record's own
// message as the push frame rules have it.
void MarkOnTimeline(PLMTeskInfo const& info) {
  KorUnicodeString const message = PLMTeskInfo(info).GetMessage();
  KorTimelineField const field{"message", message.ConvertToChar()};
  // A timeline already complete at exit drops the mark.
  static_cast<void>(KorTimelineInstant(plmtesk::TimelineOfBrackets(), "PLMTeskInfo::Push", "TeskInfo", &field, 1));
}

void SetFailure(HRESULT result, HRESULT& field, int& severity) {
  field = result;
  severity = 2;
}

}  // namespace

void PLMTeskInfo::Push() {
  PLMTeskTrace& trace = TeskInfoTrace();
  PLMTeskTraceStep step(&trace, "PLMTeskInfo::Push");
  int depth;
  {
    InfoStack& stack = TheInfoStack();
    std::lock_guard<std::mutex> lock(stack.mutex);
    stack.records.Append(*this);
    depth = stack.records.Size();
  }
  if (plmtesk::TimelineOfBrackets() != 0) MarkOnTimeline(*this);
  if (!IsTeskInfoActive()) return;
  trace << kStarLine;
  {
    // Asked of this record after the copy: only this record keeps the text.
    KorUnicodeString const message = GetMessage();
    trace << "Push(" << depth << "): " << message.ConvertToChar() << endl;
  }
  // Straight to the C stdout stream that the channel writes to, so that the
  // dump stands between the lines it was written between.
  KorStackTrace dump;
  dump.GetTrace();
  dump.Print(stdout, 0, 0);
  trace << kStarLine;
}

HRESULT PLMTeskInfo::Pop(PLMTeskInfo& info) {
  InfoStack& stack = TheInfoStack();
  std::lock_guard<std::mutex> lock(stack.mutex);
  int const size = stack.records.Size();
  if (size < 1) {
    SetFailure(E_FAIL, info._result, info._severity);
    return E_FAIL;
  }
  info = stack.records[size];
  stack.records.RemovePosition(size);
  return S_OK;
}

HRESULT PLMTeskInfo::GetInfo(PLMTeskInfo& info, int depth) {
  InfoStack& stack = TheInfoStack();
  std::lock_guard<std::mutex> lock(stack.mutex);
  int const size = stack.records.Size();
  if (depth == -1) {
    if (size >= 1) {
      info = stack.records[size];
      return S_OK;
    }
    SetFailure(E_FAIL, info._result, info._severity);
    return E_FAIL;
  }
  if (depth < 1 || depth > size) {
    SetFailure(E_INVALIDARG, info._result, info._severity);
    return E_INVALIDARG;
  }
  info = stack.records[size - depth + 1];
  return S_OK;
}

int PLMTeskInfo::Size() {
  InfoStack& stack = TheInfoStack();
  std::lock_guard<std::mutex> lock(stack.mutex);
  return stack.records.Size();
}

void PLMTeskInfo::Empty() {
  InfoStack& stack = TheInfoStack();
  std::lock_guard<std::mutex> lock(stack.mutex);
  stack.records.RemoveAll(KorCollec::ReleaseMemory);
}

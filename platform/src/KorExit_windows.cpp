// Windows: exit callbacks on one process-wide stack, each paired with an
// entry of the C runtime's process exit list, so that they run newest first
// among the program's own atexit functions and static destructors; and from
// the atexit list of the module that registered them when it is unloaded
// first.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <new>
#include <vector>

#include "DllEntry.h"
#include "KorExit.h"
#include "NoDestructor.h"
#include "ProcessExitList.h"

namespace {

// A registered function. One that ran at the unload of its module stays as a
// tombstone (no function), so that the slots of the stack and the entries of
// the C runtime's list keep their count: each entry runs the slot on top.
struct Slot {
  KorExitFunction function;
  void const* module;
  bool paired;  // an entry of the C runtime's list stands for it
};

struct ExitStack {
  SRWLOCK lock = SRWLOCK_INIT;
  std::vector<Slot> slots;
  bool exiting = false;  // the C runtime's list runs: it may drop new entries
};

// Never destroyed: the C runtime's list and the detachment of the DLLs run
// after the static objects of KorSystem may be gone.
ExitStack& Stack() {
  static kor_detail::NoDestructor<ExitStack> stack;
  return *stack;
}

class StackLock {
 public:
  explicit StackLock(ExitStack& stack) : _lock(stack.lock) { AcquireSRWLockExclusive(&_lock); }
  ~StackLock() { ReleaseSRWLockExclusive(&_lock); }
  StackLock(StackLock const&) = delete;
  StackLock& operator=(StackLock const&) = delete;

 private:
  SRWLOCK& _lock;
};

// Takes the next function to run off the top of the stack: an unpaired slot
// (registered while the C runtime's list runs), or the caller's own paired
// slot while `takeOwn` allows it. A tombstone gives a null function.
bool TakeTop(bool& takeOwn, KorExitFunction& function) {
  ExitStack& stack = Stack();
  StackLock lock(stack);
  stack.exiting = true;
  if (stack.slots.empty()) return false;
  Slot const top = stack.slots.back();
  if (top.paired) {
    if (!takeOwn) return false;
    takeOwn = false;
  }
  stack.slots.pop_back();
  function = top.function;
  return true;
}

// An entry of the C runtime's list: runs its slot, and before and after it
// any registered while the list runs, newest first.
void RunEntry() {
  bool takeOwn = true;
  KorExitFunction function = nullptr;
  while (TakeTop(takeOwn, function)) {
    if (function != nullptr) function(0);
  }
}

}  // namespace

HRESULT KorCallOnExitForModule(KorExitFunction function, int mode, void* module) {
  if (function == nullptr || mode != KorOnExitOrUnload) return E_INVALIDARG;
  ExitStack& stack = Stack();
  StackLock lock(stack);
  try {
    stack.slots.push_back(Slot{function, module, false});
  } catch (std::bad_alloc const&) {
    return E_OUTOFMEMORY;
  }
  // While the list runs, an unpaired slot runs from the entry that runs next,
  // or at the latest at the detachment of KorSystem.
  if (stack.exiting) return S_OK;
  if (!kor_detail::AddToProcessExitList<RunEntry>()) {
    stack.slots.pop_back();
    return E_FAIL;
  }
  stack.slots.back().paired = true;
  return S_OK;
}

void KorRunExitFunctionsOfModule(void* module) {
  if (module == GetModuleHandleW(nullptr)) return;
  ExitStack& stack = Stack();
  while (true) {
    KorExitFunction function = nullptr;
    {
      StackLock lock(stack);
      for (auto slot = stack.slots.rbegin(); slot != stack.slots.rend() && function == nullptr; ++slot) {
        if (slot->module != module) continue;
        function = slot->function;
        slot->function = nullptr;
      }
    }
    if (function == nullptr) return;
    function(0);
  }
}

namespace kor_detail {

void RunLeftOverExitFunctions() {
  bool takeOwn = true;
  KorExitFunction function = nullptr;
  // Paired slots too: a registration the C runtime's list dropped left one.
  while (TakeTop(takeOwn, function)) {
    takeOwn = true;
    if (function != nullptr) function(0);
  }
}

}  // namespace kor_detail

// Windows: the stack captured with CaptureStackBackTrace; each frame named by
// the module's own debug information (ModuleDebugInfo.h), else by DbgHelp
// (PDB files, export tables), else shown as its module and offset.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <dbghelp.h>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KorStackTrace.h"
#include "ModuleDebugInfo.h"
#include "Modules.h"
#include "NoDestructor.h"
#include "StackFrames.h"
#include "WideText.h"

namespace {

using kor_detail::FrameLine;

// Frames taken at once: those left out before the kept ones, and the kept.
constexpr int kCapturedFrames = 2 * KorBasicStackTrace::kMaxFrames;

HMODULE AsModule(void const* module) { return static_cast<HMODULE>(const_cast<void*>(module)); }

// "KorSystem.dll+0x1a2b": the module's file name and the offset of `pc` in
// it, which a debugger or a map file turns into a function.
std::string ModuleAndOffset(void const* module, std::uintptr_t pc) {
  if (module == nullptr) return "";
  wchar_t path[MAX_PATH];
  DWORD const length = GetModuleFileNameW(AsModule(module), path, MAX_PATH);
  std::wstring name = length > 0 && length < MAX_PATH ? std::wstring(path, length) : L"??";
  name.erase(0, name.find_last_of(L"\\/") + 1);
  char offset[32];
  std::snprintf(offset, sizeof offset, "+0x%" PRIxPTR, pc - reinterpret_cast<std::uintptr_t>(module));
  return kor_detail::Utf8FromWide(name) + offset;
}

// DbgHelp's symbols of the process, through a process handle of the
// library's own, apart from any that the program gives DbgHelp itself.
class DbgHelpSymbols {
 public:
  DbgHelpSymbols() {
    HANDLE const self = GetCurrentProcess();
    if (!DuplicateHandle(self, self, self, &_process, 0, FALSE, DUPLICATE_SAME_ACCESS)) return;
    SymSetOptions(SymGetOptions() | SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS | SYMOPT_LOAD_LINES);
    _ready = SymInitializeW(_process, nullptr, TRUE) != FALSE;
  }
  DbgHelpSymbols(DbgHelpSymbols const&) = delete;
  DbgHelpSymbols& operator=(DbgHelpSymbols const&) = delete;

  // Learns of the modules loaded since the last time.
  void Refresh() {
    if (_ready) SymRefreshModuleList(_process);
  }

  // Names the function at `pc` in `line`, with its source line where known;
  // false when DbgHelp does not know it.
  bool Describe(std::uintptr_t pc, FrameLine& line) {
    if (!_ready) return false;
    struct {
      SYMBOL_INFOW info;
      wchar_t more[MAX_SYM_NAME];
    } symbol = {};
    symbol.info.SizeOfStruct = sizeof symbol.info;
    symbol.info.MaxNameLen = MAX_SYM_NAME;
    DWORD64 displacement = 0;
    if (!SymFromAddrW(_process, pc, &displacement, &symbol.info)) return false;
    line.function = kor_detail::Utf8FromWide(std::wstring(symbol.info.Name, symbol.info.NameLen));
    IMAGEHLP_LINEW64 source = {};
    source.SizeOfStruct = sizeof source;
    DWORD lineDisplacement = 0;
    if (line.file.empty() && SymGetLineFromAddrW64(_process, pc, &lineDisplacement, &source)) {
      line.file = kor_detail::Utf8FromWide(source.FileName);
      line.line = static_cast<int>(source.LineNumber);
    }
    return true;
  }

 private:
  HANDLE _process = nullptr;
  bool _ready = false;
};

// What names frames: DbgHelp is neither thread-safe nor cheap to start, so
// it is made when a frame first needs it, and used under one lock.
class FrameNames {
 public:
  void Print(std::uintptr_t const* frames, int count, kor_detail::FramePrinter& printer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _dbgHelpFresh = false;  // modules may have been loaded since the last print
    std::vector<FrameLine> lines;
    for (int i = 0; i < count; ++i) {
      lines.clear();
      AddLinesOf(frames[i], lines);
      printer.PrintFrame(lines);
    }
  }

  // The name of the function whose code holds `pc`: by the module's debug
  // information and symbols, else by DbgHelp; empty when neither knows it.
  std::string FunctionAt(std::uintptr_t pc) {
    // Outside every module DbgHelp would name the nearest symbol below; and
    // the system takes a null address for the program's.
    void const* const module = pc != 0 ? kor_detail::ModuleBaseOf(reinterpret_cast<void const*>(pc)) : nullptr;
    if (module == nullptr) return "";
    std::lock_guard<std::mutex> lock(_mutex);
    _dbgHelpFresh = false;
    std::vector<FrameLine> lines;
    kor_detail::AddDebugInfoLines(module, pc, lines);
    if (!lines.empty() && !lines.back().function.empty()) return kor_detail::DemangledName(lines.back().function);
    FrameLine line{"", "", 0};
    return DbgHelp().Describe(pc, line) ? line.function : "";
  }

 private:
  // The lines of the frame whose return address is `pc`; the call is the
  // byte before it.
  void AddLinesOf(std::uintptr_t pc, std::vector<FrameLine>& lines) {
    void const* const module = kor_detail::ModuleBaseOf(reinterpret_cast<void const*>(pc));
    kor_detail::AddDebugInfoLines(module, pc - 1, lines);
    if (lines.empty()) lines.push_back(FrameLine{"", "", 0});
    FrameLine& outermost = lines.back();
    if (outermost.function.empty()) static_cast<void>(DbgHelp().Describe(pc - 1, outermost));
    if (outermost.function.empty()) outermost.function = ModuleAndOffset(module, pc);
  }

  DbgHelpSymbols& DbgHelp() {
    if (_dbgHelp == nullptr) {
      _dbgHelp = std::make_unique<DbgHelpSymbols>();
    } else if (!_dbgHelpFresh) {
      _dbgHelp->Refresh();
    }
    _dbgHelpFresh = true;
    return *_dbgHelp;
  }

  std::mutex _mutex;
  std::unique_ptr<DbgHelpSymbols> _dbgHelp;
  bool _dbgHelpFresh = false;
};

// Never destroyed: a static destructor may still print a stack.
FrameNames& TheFrameNames() {
  static kor_detail::NoDestructor<FrameNames> names;
  return *names;
}

}  // namespace

int KorStackTrace::GetTrace() {
  void* captured[kCapturedFrames];
  USHORT const count = CaptureStackBackTrace(0, kCapturedFrames, captured, nullptr);
  kor_detail::FrameFilter filter;
  _frameCount = 0;
  for (USHORT i = 0; i < count && _frameCount < kMaxFrames; ++i) {
    std::uintptr_t const pc = reinterpret_cast<std::uintptr_t>(captured[i]);
    // Past the thread's first frame the walk may go on into what is no code.
    if (kor_detail::ModuleBaseOf(captured[i]) == nullptr) break;
    if (filter.Keeps(pc)) _frames[_frameCount++] = pc;
  }
  return _frameCount;
}

void KorBasicStackTrace::Print(std::FILE* stream, int first, int limit) const {
  if (stream == nullptr) return;
  kor_detail::FramePrinter printer(stream, first, limit);
  TheFrameNames().Print(_frames, _frameCount, printer);
}

std::string KorFunctionName(void const* address) {
  return TheFrameNames().FunctionAt(reinterpret_cast<std::uintptr_t>(address));
}

// PLMTeskTrace: named trace channels with headed, indented lines, and
// PLMTeskTraceStep, the scope object that brackets a function on a channel.
//
//   static PLMTeskTrace trace("Billing", "Billing", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
//
//   void Charge(int cents) {
//     PLMTeskTraceStep step(&trace, "Charge");  // or PLMTESK_STEP(&trace);
//     trace << "amount " << cents << endl;
//   }
//
// A channel writes only when it is shown: its KorTrace base is active (see
// KOR_TRACE) and the base's level is at most the show level. A channel that
// is not shown costs one comparison per operation.
//
// Channels may be written from any number of threads at once. Each thread
// has its own line on each channel: every line a thread completes comes out
// whole, once, with its own header. The indentation is one for the whole
// process, shared by every channel and thread.
#ifndef PLMTESK_TRACE_H_
#define PLMTESK_TRACE_H_

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "KorBaseUnknown.h"
#include "KorString.h"
#include "KorTrace.h"
#include "KorUnicodeString.h"
#include "PLMTeskBasTraceExport.h"
#include "PLMTeskFormatString.h"

class PLMTeskInfo;
class PLMTeskTrace;
namespace plmtesk {
class ModuleObjects;
}

// A manipulator such as endl.
typedef PLMTeskTrace& (*PLMTeskTraceManipulator)(PLMTeskTrace&);

// Ends the line: writes "\n" (after the header, when a line is due).
PLMTESKBASTRACE_EXPORT PLMTeskTrace& endl(PLMTeskTrace& trace);

#if defined(__GNUC__)
#define PLMTESK_PRINTF_FORMAT(format_index, first_argument) \
  __attribute__((format(printf, format_index, first_argument)))
#else
#define PLMTESK_PRINTF_FORMAT(format_index, first_argument)
#endif

KOR_STANDARD_MEMBERS_BEGIN
class PLMTESKBASTRACE_EXPORT PLMTeskTrace : public KorTrace {
 public:
  // The destination of the standard output stream: "STDOUT".
  static char const* const STDOUT;

  // `name` is held by reference and must outlive the channel; `showLevel`
  // is the highest base level (from KOR_TRACE) at which the channel writes.
  PLMTeskTrace(char const* name, char const* secondName, char const* destination, int showLevel,
               KorTraMode mode);
  ~PLMTeskTrace();
  PLMTeskTrace(PLMTeskTrace const&) = delete;
  PLMTeskTrace& operator=(PLMTeskTrace const&) = delete;

  // Texts: a newline at the start of a text ends the line and the rest gets
  // a fresh header; a text ending with a newline makes the next output start
  // a line. A newline inside a text is passed on as it is.
  PLMTeskTrace& operator<<(char const* text) {
    if (IsShown()) WriteText(text);
    return *this;
  }
  PLMTeskTrace& operator<<(KorString const& text) { return *this << text.CastToCharPtr(); }
  PLMTeskTrace& operator<<(KorUnicodeString const& text) { return *this << text.ConvertToChar(); }
  // Exactly the bytes of `text`, a zero byte too (std::string comes here).
  PLMTeskTrace& operator<<(std::string_view text) {
    if (IsShown()) WriteText(text);
    return *this;
  }
  PLMTeskTrace& operator<<(char character) {
    if (IsShown()) WriteChar(character);
    return *this;
  }
  // Numbers in decimal; `double` as "%g" renders it.
  PLMTeskTrace& operator<<(int value) {
    if (IsShown()) WriteNumber(value);
    return *this;
  }
  PLMTeskTrace& operator<<(long value) {
    if (IsShown()) WriteNumber(value);
    return *this;
  }
  PLMTeskTrace& operator<<(unsigned long value) {
    if (IsShown()) WriteNumber(value);
    return *this;
  }
  PLMTeskTrace& operator<<(double value) {
    if (IsShown()) WriteDouble(value);
    return *this;
  }
  // Every other arithmetic type: integers of any width in decimal (bool as
  // 0 or 1; signed char, unsigned char, wchar_t, char16_t and char32_t are
  // numbers too), float as double, long double as "%Lg" renders it.
  template <typename Number,
            typename = std::enable_if_t<std::is_arithmetic_v<Number> && !std::is_same_v<Number, char>>>
  PLMTeskTrace& operator<<(Number value) {
    if (IsShown()) {
      if constexpr (std::is_same_v<Number, long double>) {
        WriteNumber(value);
      } else if constexpr (std::is_floating_point_v<Number>) {
        WriteDouble(value);
      } else if constexpr (std::is_signed_v<Number>) {
        WriteNumber(static_cast<long long>(value));
      } else {
        WriteNumber(static_cast<unsigned long long>(value));
      }
    }
    return *this;
  }
  // Pointers in uppercase hexadecimal, zero-padded to the pointer's width.
  PLMTeskTrace& operator<<(void const* pointer) {
    if (IsShown()) WritePointer(pointer);
    return *this;
  }
  PLMTeskTrace& operator<<(KorBaseUnknown const* object) {
    if (IsShown()) WritePointer(object);
    return *this;
  }
  PLMTeskTrace& operator<<(KorBaseUnknown_var const& handle) {
    if (IsShown()) WritePointer(handle.Get());
    return *this;
  }
  PLMTeskTrace& operator<<(std::nullptr_t) { return *this << static_cast<void const*>(nullptr); }
  // An info: "==> " and its message (composed and kept by the info when
  // needed) and, with ZUX_TRACE_SOURCE set, its source id and line on lines
  // of their own. The last line is left open.
  PLMTeskTrace& operator<<(PLMTeskInfo& info) {
    if (IsShown()) WriteInfo(info);
    return *this;
  }
  PLMTeskTrace& operator<<(PLMTeskTraceManipulator manipulator) {
    if (IsShown() && manipulator != nullptr) return manipulator(*this);
    return *this;
  }
  // The manipulators of std::ostream: std::endl ends the line as endl does
  // (and flushes nothing); std::flush hands the calling thread's unfinished
  // line and everything the destination collected to the system. Any other
  // of this type (std::ends, a caller's own) writes nothing: its type is
  // std::endl's, so the compiler cannot refuse it. A template, so that after
  // `using namespace std;` `<< endl` still means the library's endl; the
  // pointers are compared here, in the caller's module, where they were
  // taken.
  template <typename Stream = std::ostream, typename = std::enable_if_t<std::is_same_v<Stream, std::ostream>>>
  PLMTeskTrace& operator<<(Stream& (*manipulator)(Stream&)) {
    if (!IsShown()) return *this;
    if (manipulator == &std::endl<char, std::char_traits<char>>) return ::endl(*this);
    if (manipulator == &std::flush<char, std::char_traits<char>>) TraFlush();
    return *this;
  }
  // Every other function is refused (std::hex, std::ws, a function named
  // without its call), rather than written as the pointer it would decay to.
  template <typename Function, typename = std::enable_if_t<std::is_function_v<Function>>>
  PLMTeskTrace& operator<<(Function* function) = delete;

  // Formats with the printf rules and writes the result as a text; output of
  // any length is written whole. A caller's text is never a format: write it
  // with operator<< or printf("%s", text).
  void printf(char const* format, ...) PLMTESK_PRINTF_FORMAT(2, 3);
  // Formats with the fmt library and writes the result as operator<< writes
  // a std::string_view, nothing while the channel is not shown. Defined in
  // PLMTeskFormat.h, which a caller includes to use it.
  template <typename... Args>
  PLMTeskTrace& format(typename plmtesk::FormatStringFor<Args...>::type pattern, Args&&... args);

  // Function brackets: the opening line "name() {" raises the indentation of
  // every channel; FunctionEnd lowers it and writes "}" (with the CPU time
  // when ZUX_TRACE_TIME is set). `start` is the KorClock reading taken when
  // the function began.
  void FunctionBegin(char const* function);
  void FunctionEnd(int start);

  // The current channel; no operation of the library sets it, so it is null.
  static PLMTeskTrace* Current() { return _gTrace; }
  // Makes brackets raise and lower `*counter` instead of the library's own
  // level; null returns to the library's level.
  static void SetExternalIndentationPtr(int* counter) { _gExternalLevel.store(counter); }
  // Writes the end of the report file and closes it; safe to call again.
  static void cleanup();

  // Crashes. Switches the crash hand-off on: when the process crashes, the
  // lines that channels collected for their files, the report and the
  // events file are written before it dies of the same signal. Off unless
  // this is called or ZUX_TRACE_CRASH is set; see docs/trace.md.
  static void HandOffOnCrash();

 private:
  friend class PLMTeskTraceStep;
  friend class plmtesk::ModuleObjects;

  int IsShown() const { return _active != 0 && _traceLevel <= _showLevel; }
  PLMTeskTrace& Header();
  // Writes `pieces` verbatim, after the header when the calling thread is
  // at the start of a line on this channel; the line is ended when the last
  // piece ends with a newline.
  void Put(std::initializer_list<std::string_view> pieces);
  static int end(int code);

  void WriteText(char const* text);
  void WriteText(std::string_view text);
  void WriteChar(char character);
  void WriteNumber(int value);
  void WriteNumber(long value);
  void WriteNumber(unsigned long value);
  void WriteNumber(long long value);
  void WriteNumber(unsigned long long value);
  void WriteNumber(long double value);
  void WriteDouble(double value);
  void WritePointer(void const* pointer);
  void WriteInfo(PLMTeskInfo& info);
  static void ChangeLevel(int delta);
  // FunctionEnd with the clock read by the caller (0 while timing is off).
  void EndBracket(int start, int now);
  // What the destructor does, leaving the channel usable: for the library's
  // own channel, which outlives the library's static objects.
  void Retire() { _name = nullptr; }

  char const* _name;
  int _nameLength;
  int _active;
  // Tells the channel apart in each thread's record of the lines it has
  // left open, where a header is not due (unique for the process).
  unsigned _serial;
  int _traceLevel;
  int _showLevel;

  static int _gInit;
  static std::atomic<int> _gLevel;
  static std::atomic<int*> _gExternalLevel;
  static PLMTeskTrace* _gTrace;
};
KOR_STANDARD_MEMBERS_END

// Texts for callers to write: "-> returns: " and "\n".
extern PLMTESKBASTRACE_EXPORT char const* const PLMTeskTrace_returns;
extern PLMTESKBASTRACE_EXPORT char const* const PLMTeskTrace_nl;

// The step's constructor and destructor are inline, so that a step with
// nothing to do makes no call; the library still exports them, emitted out
// of line, for code built against a header that declared them only: with
// GCC visible on ELF systems and named for export by PLMTeskTraceStep.cpp on
// Windows; MSVC exports the inline members of an exported class by itself.
#if defined(PLMTESKBASTRACE_BUILDING) && defined(__GNUC__) && !defined(_WIN32)
#define PLMTESK_EXPORTED_INLINE __attribute__((visibility("default"), used))
#elif defined(PLMTESKBASTRACE_BUILDING) && defined(__GNUC__)
#define PLMTESK_EXPORTED_INLINE __attribute__((used))
#else
#define PLMTESK_EXPORTED_INLINE
#endif

// Brackets a function on a channel for the life of the step: the opening
// line at construction, the closing line at destruction. A null channel makes
// the step inert. `function` is read until the step ends: a text that dies
// earlier (a temporary std::string's c_str()) must not be given. The
// profiling records and the timeline keep copies of the names, so a name may
// die after its step has ended.
//
// A step on a channel that is not shown costs two tests and no call while
// no report file records brackets.
class PLMTESKBASTRACE_EXPORT PLMTeskTraceStep {
 public:
  PLMTESK_EXPORTED_INLINE PLMTeskTraceStep(PLMTeskTrace* trace, char const* function)
      : _function(nullptr), _trace(trace), _start(0) {
    if (_trace != nullptr && (_trace->IsShown() || _gRecording != 0)) {
      Open(function);
    } else {
      _trace = nullptr;
    }
  }
  PLMTESK_EXPORTED_INLINE ~PLMTeskTraceStep() {
    if (_trace != nullptr) Close();
  }
  PLMTeskTraceStep(PLMTeskTraceStep const&) = delete;
  PLMTeskTraceStep& operator=(PLMTeskTraceStep const&) = delete;

 private:
  friend class PLMTeskTrace;

  void Open(char const* function);
  void Close();

  char const* _function;
  PLMTeskTrace* _trace;
  int _start;

  // 1 while closed brackets are recorded whatever their channel: coverage
  // lines, profiling samples or timeline events.
  static int _gRecording;
};

// PLMTESK_STEP(&channel) and PLMTESK_STEP_NAMED(&channel, name).
#include "PLMTeskStepMacro.h"

#endif  // PLMTESK_TRACE_H_

// PLMTeskInfo: a diagnostic info record (severity, result, source location,
// message text or catalog key with parameters), the process-wide info stack
// that its static members drive, and KorListValPLMTeskInfo, a value list of
// infos.
//
//   HRESULT const hr = Reserve(item, quantity);
//   if (hr < 0) {
//     PLMTeskInfo info;
//     info.Init("OrderService", "OutOfStock", hr, __FILE__, __LINE__);
//     info << item << quantity;
//     info.Push();          // traced on the channel "TeskInfo"
//     info.SetLastError();  // published as the thread's last error
//   }
//
// Message catalogs are described in KorMsgCatalog.h. The stack and the
// records are for one thread at a time.
#ifndef PLMTESK_INFO_H_
#define PLMTESK_INFO_H_

#include <string_view>
#include <type_traits>

#include "KorCollec.h"
#include "KorListValKorUnicodeString.h"
#include "KorRawCollPV.h"
#include "KorResult.h"
#include "KorUnicodeString.h"
#include "PLMTeskBasTraceExport.h"
#include "PLMTeskFormatString.h"

class KorListValPLMTeskInfo;

// <windows.h> defines GetMessage as a macro (GetMessageA or GetMessageW).
// The class is declared with the plain name whatever the caller included
// before; a caller whose calls are renamed by the macro reaches the same
// member through the two forwarding names below.
#if defined(_WIN32)
#pragma push_macro("GetMessage")
#undef GetMessage
#endif

// A value: copies are independent. The severity is bits 31 and 30 of the
// result (0 to 3) when the result is set through Init or SetResult.
class PLMTESKBASTRACE_EXPORT PLMTeskInfo {
 public:
  PLMTeskInfo();
  // Takes every member as given, the severity too.
  PLMTeskInfo(int severity, HRESULT result, int line, KorUnicodeString const& file,
              KorUnicodeString const& message, KorUnicodeString const& catalog,
              KorUnicodeString const& key, KorListValKorUnicodeString const& params);
  PLMTeskInfo(PLMTeskInfo const& other);
  // Returns nothing: assignments do not chain.
  void operator=(PLMTeskInfo const& other);
  ~PLMTeskInfo();

  // Starts a catalog message: everything else is emptied, the message is
  // composed from the catalog when it is first asked for. Null texts give
  // empty texts.
  void Init(char const* catalog, char const* key, HRESULT result, char const* file, int line);
  // Starts a record with a ready message text and no catalog.
  void Init(KorUnicodeString const& message, HRESULT result, char const* file, int line);
  void SetResult(HRESULT result);
  void SetSource(char const* file, int line);

  // Message parameters, appended in order. Signed integers and floating
  // numbers are rendered as "%g" renders them (six significant digits:
  // 1000000 gives "1e+06"), unsigned integers in full decimal; a null text
  // appends an empty parameter. A message already composed or set does not
  // change.
  void Add(char character);
  void Add(int value);
  void Add(long value);
  void Add(double value);
  void Add(char const* text);
  void Add(KorUnicodeString const& text);
  // The text up to its first zero byte, as far as a catalog message would
  // insert it (std::string comes here).
  void Add(std::string_view text);
  // Every other arithmetic type. Signed integers as double, like int and
  // long, so that int64_t (long on Linux, long long on Windows) reads the
  // same everywhere; bool, size_t and every other unsigned integer in full
  // decimal; float as double; long double as "%Lg" renders it.
  template <typename Number,
            typename = std::enable_if_t<std::is_arithmetic_v<Number> && !std::is_same_v<Number, char>>>
  void Add(Number value) {
    if constexpr (std::is_same_v<Number, long double>) {
      AddNumber(value);
    } else if constexpr (std::is_floating_point_v<Number> || std::is_signed_v<Number>) {
      Add(static_cast<double>(value));
    } else {
      AddNumber(static_cast<unsigned long long>(value));
    }
  }
  PLMTeskInfo& operator<<(char character);
  PLMTeskInfo& operator<<(int value);
  PLMTeskInfo& operator<<(long value);
  PLMTeskInfo& operator<<(double value);
  PLMTeskInfo& operator<<(char const* text);
  PLMTeskInfo& operator<<(KorUnicodeString const& text);
  PLMTeskInfo& operator<<(std::string_view text);
  template <typename Number,
            typename = std::enable_if_t<std::is_arithmetic_v<Number> && !std::is_same_v<Number, char>>>
  PLMTeskInfo& operator<<(Number value) {
    Add(value);
    return *this;
  }
  // Formats with the fmt library and appends the result as one parameter,
  // as Add(std::string_view) does. Defined in PLMTeskFormat.h, which a
  // caller includes to use it.
  template <typename... Args>
  PLMTeskInfo& format(typename plmtesk::FormatStringFor<Args...>::type pattern, Args&&... args);

  int GetSeverity();
  HRESULT GetResult();
  KorUnicodeString GetKey();
  // E_FAIL, leaving both outputs alone, when the record has no source file;
  // otherwise S_OK with the file and the line.
  HRESULT GetSource(KorUnicodeString& file, int& line);
  // Every member as it stands: the message is not composed first.
  void extract(int& severity, HRESULT& result, int& line, KorUnicodeString& file,
               KorUnicodeString& message, KorUnicodeString& catalog, KorUnicodeString& key,
               KorListValKorUnicodeString& params);

  // The message text: the record's own text, else the catalog's text for the
  // key with the parameters inserted, else the fallback text
  //   <catalog error> - File=<catalog>, Tag=<key>, Params={<p1>,<p2>}
  // (", Params={...}" only with parameters). The result is kept: later
  // calls return it unchanged.
  KorUnicodeString GetMessage();
#if defined(_WIN32)
  KorUnicodeString GetMessageA() { return GetMessage(); }
  KorUnicodeString GetMessageW() { return GetMessage(); }
#endif

  // The process-wide info stack. Push puts a copy of this record on top;
  // while the channel "TeskInfo" is active it writes a frame of stars around
  // "Push(<depth>): <message>" on that channel and dumps the calling
  // thread's stack on standard output.
  void Push();
  // Moves the top record into `info`: S_OK, or E_FAIL on an empty stack.
  static HRESULT Pop(PLMTeskInfo& info);
  // Copies the record at `depth` (1 or -1: the top, Size(): the bottom)
  // into `info`: S_OK; E_FAIL for -1 on an empty stack; E_INVALIDARG for
  // any other depth outside 1 to Size(). On failure only the result and the
  // severity (2) of `info` are set.
  static HRESULT GetInfo(PLMTeskInfo& info, int depth);
  static int Size();
  static void Empty();

  // Publishes the record as the thread's last error (KorError::GetLastError):
  // S_OK; E_FAIL when the key or the catalog is empty; E_UNEXPECTED without
  // memory. The message parameters, the source (when there is a file) and
  // the result go with it; the severity and the message text do not.
  HRESULT SetLastError();

 private:
  void Reset();
  void AddNumber(unsigned long long value);
  void AddNumber(long double value);

  int _severity;
  HRESULT _result;
  int _line;
  KorUnicodeString _file;
  KorUnicodeString _message;
  KorUnicodeString _catalog;
  KorUnicodeString _key;
  KorListValKorUnicodeString _params;

  // Kept for the module's interface; the library neither sets nor reads it.
  static KorListValPLMTeskInfo* _current_stack;
};

// A value list of infos, positions 1 to Size(); it keeps its own heap copies
// of the records put into it.
//
// A position outside 1 to Size() is refused: operator[] then gives a
// stand-alone empty record, emptied again at every such call (a write to it
// reaches no element), and RemovePosition does nothing.
class PLMTESKBASTRACE_EXPORT KorListValPLMTeskInfo : public KorCollecRoot {
 public:
  KorListValPLMTeskInfo();
  explicit KorListValPLMTeskInfo(int capacity);
  // The second argument has no effect.
  KorListValPLMTeskInfo(int capacity, int unused);
  KorListValPLMTeskInfo(KorListValPLMTeskInfo const& other);
  KorListValPLMTeskInfo& operator=(KorListValPLMTeskInfo const& other);
  ~KorListValPLMTeskInfo();

  int Size() const { return _elements._count; }
  PLMTeskInfo& operator[](int position);
  PLMTeskInfo const& operator[](int position) const;
  void Append(PLMTeskInfo const& info);
  void RemoveAll(KorCollec::MemoryHandling mode);
  void RemovePosition(int position);

 private:
  void DestroyEntries();
  void AppendCopiesOf(KorListValPLMTeskInfo const& other);

  KorRawCollPV _elements;
};

#if defined(_WIN32)
#pragma pop_macro("GetMessage")
#endif

#endif  // PLMTESK_INFO_H_

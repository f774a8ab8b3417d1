// KorError: the foundation's error object, with its message key, catalog,
// message parameters, source location and return code, and the last-error
// slot through which code hands an error to whoever asks next.
#ifndef KOR_ERROR_H_
#define KOR_ERROR_H_

#include <cstdint>

#include "KorBaseUnknown.h"
#include "KorResult.h"
#include "KorString.h"
#include "KorSystemExport.h"
#include "KorUnicodeString.h"

// One row of a class's error table: a result code the class raises, its
// symbolic name, a text and further columns that the class fills for its
// readers; KorSystem itself gives them no meaning.
struct KorErrorTableEntry {
  HRESULT code;
  char const* symbol;
  char const* text;
  std::int32_t category;
  std::int32_t level;
  void const* reserved[2];
};

// Errors are reference counted (KorBaseUnknown): allocate them with new,
// which gives null when memory runs out, and drop them with Release.
//
//   KorError* error = new KorError(0, "OrderRefused", "OrderService");
//   if (error != nullptr) {
//     error->SetReturnCode(E_FAIL);
//     error->KorSetLastError(nullptr);  // the slot takes its own reference
//     error->Release();
//   }
//   ...
//   KorError* last = KorError::GetLastError();  // a new reference, or null
//   if (last != nullptr) last->Release();
class KORSYSTEM_EXPORT KorError : public KorBaseUnknown {
 public:
  // Copies `key` and `catalog` (null gives an empty text). The source is
  // unset (no file, line 0), the return code E_FAIL, no message parameters.
  KorError(unsigned int id, char const* key, char const* catalog);
  // Copies everything, the message parameters included; the copy starts with
  // one reference of its own.
  KorError(KorError const& other);
  KorError& operator=(KorError const&) = delete;

  static KorMetaClass* MetaObject();
  KorMetaClass* GetMetaObject() const override;

  virtual unsigned int GetId() const;
  virtual char const* GetMsgId() const;
  virtual char const* GetMsgCatalog() const;
  virtual char const* GetSourceFileName() const;
  // Copies the text; null gives an empty text.
  virtual void SetSourceFileName(char const* file);
  virtual int GetSourceLineNumber() const;
  virtual void SetSourceLineNumber(int line);
  virtual HRESULT GetReturnCode() const;
  virtual void SetReturnCode(HRESULT code);
  virtual int GetNLSParameterCount() const;
  // The message parameters, GetNLSParameterCount() of them; null when none.
  virtual KorUnicodeString const* GetNLSParameters() const;

  // A new copy of this error with one reference, or null without memory.
  virtual KorError* Clone() const;
  // The class's table of result codes: `count` rows starting at `table`.
  // KorError has none (count 0, null table).
  virtual void GetErrorTable(int& count, KorErrorTableEntry const*& table) const;

  // Makes this error the calling thread's last error; the slot takes its own
  // reference and drops the one it held on the previous error. `reserved`
  // must be null: any other value is refused with E_INVALIDARG and the slot
  // is left as it was. Once the thread has ended its slot (the main thread's
  // at process exit, before static destructors and exit functions run), the
  // error is not kept: E_FAIL.
  HRESULT KorSetLastError(KorBaseUnknown* reserved);
  // The calling thread's last error with a new reference that the caller
  // releases, or null when there is none. The slot keeps its own reference
  // until another error replaces it or the thread ends.
  static KorError* GetLastError();

 protected:
  ~KorError() override;

  // The message parameters: `_nlsParameterCount` texts in an array
  // allocated with new[], which the error releases with delete[]. A derived
  // class may set both; the error owns the array from then on.
  int _nlsParameterCount;
  KorUnicodeString* _nlsParameters;

 private:
  unsigned int _id;
  KorString _msgId;
  KorString _msgCatalog;
  KorString _sourceFileName;
  int _sourceLineNumber;
  HRESULT _returnCode;
};

#endif  // KOR_ERROR_H_

// The message text of an info record: its own text, the catalog's, or the
// fallback text composed from the catalog's error, catalog, key and
// parameters. The result is kept in the record.
#include <memory>

#include "KorMsgCatalog.h"
#include "KorString.h"
#include "PLMTeskInfo.h"

KorUnicodeString PLMTeskInfo::GetMessage() {
  if (!_message.IsEmpty()) return _message;
  KorString const catalog(_catalog.ConvertToChar());
  KorString const key(_key.ConvertToChar());
  int const count = _params.Size();
  KorString error;
  {
    std::unique_ptr<KorUnicodeString[]> parameters;
    if (count > 0) {
      parameters.reset(new KorUnicodeString[static_cast<unsigned>(count)]);
      for (int i = 1; i <= count; ++i) parameters[i - 1] = _params[i];
    }
    KorUnicodeString const defaultText(static_cast<char const*>(nullptr));
    // This lookup's own error, which stays at hand while the thread ends.
    _message = KorMsgCatalog::BuildMessage(catalog, key, parameters.get(), count, defaultText, &error);
  }
  if (_message.IsEmpty()) {
    _message = KorUnicodeString(error.CastToCharPtr());
    _message.Append(" - File=");
    _message.Append(_catalog);
    _message.Append(", Tag=");
    _message.Append(_key);
    if (count > 0) {
      _message.Append(", Params={");
      for (int i = 1; i <= count; ++i) {
        if (i > 1) _message.Append(",");
        _message.Append(_params[i]);
      }
      _message.Append("}");
    }
  }
  return _message;
}

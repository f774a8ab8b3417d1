// Windows: environment access through the UTF-16 environment, converted to
// UTF-8, so that values outside the ANSI code page (paths such as
// C:\répört or C:\日本) arrive intact.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <list>
#include <map>
#include <mutex>
#include <string>

#include "KorEnv.h"
#include "NoDestructor.h"
#include "WideText.h"

namespace {

// Every value handed out stays valid for the life of the process, as
// getenv's would until the variable changes: each distinct value of a name
// is kept once.
struct ValueStore {
  std::mutex mutex;
  std::map<std::string, std::list<std::string>> values;
};

}  // namespace

char const* KorGetEnv(char const* name) {
  if (name == nullptr) return nullptr;
  std::wstring const wideName = kor_detail::WideFromUtf8(name);
  DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (needed == 0) return nullptr;  // not set: an empty value needs room for its terminator
  std::wstring wide;
  while (true) {
    wide.assign(needed, L'\0');
    DWORD const copied = GetEnvironmentVariableW(wideName.c_str(), &wide[0], needed);
    if (copied < needed) {
      wide.resize(copied);
      break;
    }
    needed = copied;  // the value grew meanwhile
  }
  std::string const value = kor_detail::Utf8FromWide(wide);

  static kor_detail::NoDestructor<ValueStore> store;
  std::lock_guard<std::mutex> lock(store->mutex);
  std::list<std::string>& known = store->values[name];
  for (std::string const& seen : known) {
    if (seen == value) return seen.c_str();
  }
  known.push_back(value);
  return known.back().c_str();
}

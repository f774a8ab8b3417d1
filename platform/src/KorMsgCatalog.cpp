// Portable: the search for catalog files, their cache and the error texts;
// file access through the C++ runtime only.
#include "KorMsgCatalog.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "CatalogText.h"
#include "KorEnv.h"
#include "NoDestructor.h"
#include "ThreadSlot.h"

namespace {

#if defined(_WIN32)
constexpr char kPathSeparator = ';';
#else
constexpr char kPathSeparator = ':';
#endif

// A catalog as it was found (or not) at its first lookup.
struct Catalog {
  bool found = false;
  std::string path;              // the file read, when found
  std::string loadError;         // why it was not found
  kor_detail::CatalogMessages messages;
};

// The catalogs looked for so far, shared by every thread. Never destroyed: a
// message may be asked for by an exit function or a static destructor that
// runs after the catalogs would have been.
struct Catalogs {
  std::mutex mutex;
  std::unordered_map<std::string, Catalog> byName;
};

Catalogs& TheCatalogs() {
  static kor_detail::NoDestructor<Catalogs> catalogs;
  return *catalogs;
}

// The calling thread's latest error, kept once the thread has had one.
using LatestError = kor_detail::ThreadSlot<std::string, kor_detail::ThreadStateKind::kCatalogError>;

void KeepLatestError(std::string const& error) {
  if (error.empty() && LatestError::Find() == nullptr) return;
  std::string* const latest = LatestError::Get();
  if (latest != nullptr) *latest = error;
}

// A name that becomes a file name inside a directory and nothing else.
bool IsPlainName(std::string const& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    bool const allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '_' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

// Reads one catalog file; false when there is no such file or it cannot be
// opened. A directory of that name is no catalog: the search goes on.
bool ReadCatalogFile(std::filesystem::path const& path, Catalog& catalog) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  catalog.messages = kor_detail::ParseCatalogText(text.str());
  catalog.found = true;
  catalog.path = path.u8string();
  return true;
}

Catalog LoadCatalog(std::string const& name) {
  Catalog catalog;
  std::string const fileName = name + ".msgcat";
  char const* directories = KorGetEnv("KOR_MSGCATALOG_PATH");
  if (directories == nullptr || *directories == '\0') {
    catalog.loadError = "KOR_MSGCATALOG_PATH is not set, catalog " + fileName + " not searched";
    return catalog;
  }
  std::string const list = directories;
  size_t begin = 0;
  while (begin <= list.size()) {
    size_t end = list.find(kPathSeparator, begin);
    if (end == std::string::npos) end = list.size();
    std::string directory = list.substr(begin, end - begin);
    if (!directory.empty()) {
      // From UTF-8, which a plain string would be read as ANSI on Windows;
      // joined with the system's separator, as Windows' \\?\ paths need.
      std::filesystem::path const file = std::filesystem::u8path(directory) / std::filesystem::u8path(fileName);
      if (ReadCatalogFile(file, catalog)) return catalog;
    }
    begin = end + 1;
  }
  catalog.loadError = "Catalog " + fileName + " not found in KOR_MSGCATALOG_PATH";
  return catalog;
}

// The catalog `name`, looked for at its first lookup. An entry is never
// changed nor removed once it is made, so the reference outlives the lock.
Catalog const& FindCatalog(std::string const& name) {
  Catalogs& catalogs = TheCatalogs();
  std::lock_guard<std::mutex> lock(catalogs.mutex);
  auto found = catalogs.byName.find(name);
  if (found == catalogs.byName.end()) found = catalogs.byName.emplace(name, LoadCatalog(name)).first;
  return found->second;
}

// The text of `key` in `catalog` with the parameters inserted, in `text`; gives
// what went wrong, empty when `text` holds the message.
std::string LookUp(KorString const& catalog, KorString const& key, KorUnicodeString const* parameters, int count,
                   std::string& text) {
  std::string const name = catalog.CastToCharPtr();
  if (name.empty()) return "No catalog name given";
  if (!IsPlainName(name)) return "Catalog name \"" + name + "\" refused: not a plain file name";
  Catalog const& entry = FindCatalog(name);
  if (!entry.found) return entry.loadError;
  auto quotedKey = [&key] { return std::string("Key \"") + key.CastToCharPtr() + "\""; };
  auto const message = entry.messages.texts.find(key.CastToCharPtr());
  if (message == entry.messages.texts.end()) {
    std::string error = quotedKey() + " not found in " + entry.path;
    if (entry.messages.firstMalformedLine != 0) {
      error += " (line " + std::to_string(entry.messages.firstMalformedLine) + " is malformed)";
    }
    return error;
  }
  if (message->second.empty()) return quotedKey() + " has an empty text in " + entry.path;
  text = kor_detail::InsertParameters(message->second, parameters, parameters != nullptr && count > 0 ? count : 0);
  if (text.empty()) return quotedKey() + " gives an empty text with its parameters in " + entry.path;
  return std::string();
}

}  // namespace

KorUnicodeString KorMsgCatalog::BuildMessage(KorString const& catalog, KorString const& key,
                                             KorUnicodeString const* parameters, int count,
                                             KorUnicodeString const& defaultText, KorString* error) {
  std::string text;
  std::string const problem = LookUp(catalog, key, parameters, count, text);
  KeepLatestError(problem);
  if (error != nullptr) *error = KorString(problem.c_str());
  return problem.empty() ? KorUnicodeString(std::move(text)) : defaultText;
}

KorString KorMsgCatalog::GetError() const {
  std::string const* const latest = LatestError::Find();
  return KorString(latest != nullptr ? latest->c_str() : "");
}

// Portable: the search for catalog files, their cache and the error texts;
// file access through the C++ runtime only.
#include "KorMsgCatalog.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "CatalogText.h"
#include "KorEnv.h"
#include "NoDestructor.h"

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

struct CatalogState {
  std::unordered_map<std::string, Catalog> catalogs;
  std::string lastError;
};

// Never destroyed: a message may be asked for by an exit function or a static
// destructor that runs after the catalogs would have been.
CatalogState& State() {
  static kor_detail::NoDestructor<CatalogState> state;
  return *state;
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
bool ReadCatalogFile(std::string const& path, Catalog& catalog) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  catalog.messages = kor_detail::ParseCatalogText(text.str());
  catalog.found = true;
  catalog.path = path;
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
      char const last = directory.back();
      if (last != '/' && last != '\\') directory += '/';
      if (ReadCatalogFile(directory + fileName, catalog)) return catalog;
    }
    begin = end + 1;
  }
  catalog.loadError = "Catalog " + fileName + " not found in KOR_MSGCATALOG_PATH";
  return catalog;
}

}  // namespace

KorUnicodeString KorMsgCatalog::BuildMessage(KorString const& catalog, KorString const& key,
                                             KorUnicodeString const* parameters, int count,
                                             KorUnicodeString const& defaultText, KorString* error) {
  CatalogState& state = State();
  std::string const name = catalog.CastToCharPtr();
  KorUnicodeString result = defaultText;
  if (name.empty()) {
    state.lastError = "No catalog name given";
  } else if (!IsPlainName(name)) {
    state.lastError = "Catalog name \"" + name + "\" refused: not a plain file name";
  } else {
    auto found = state.catalogs.find(name);
    if (found == state.catalogs.end()) found = state.catalogs.emplace(name, LoadCatalog(name)).first;
    Catalog const& entry = found->second;
    if (!entry.found) {
      state.lastError = entry.loadError;
    } else {
      auto quotedKey = [&key] { return std::string("Key \"") + key.CastToCharPtr() + "\""; };
      auto message = entry.messages.texts.find(key.CastToCharPtr());
      if (message == entry.messages.texts.end()) {
        state.lastError = quotedKey() + " not found in " + entry.path;
        if (entry.messages.firstMalformedLine != 0) {
          state.lastError += " (line " + std::to_string(entry.messages.firstMalformedLine) + " is malformed)";
        }
      } else {
        int const usable = parameters != nullptr && count > 0 ? count : 0;
        std::string text = kor_detail::InsertParameters(message->second, parameters, usable);
        if (message->second.empty()) {
          state.lastError = quotedKey() + " has an empty text in " + entry.path;
        } else if (text.empty()) {
          state.lastError = quotedKey() + " gives an empty text with its parameters in " + entry.path;
        } else {
          state.lastError.clear();
          result = KorUnicodeString(std::move(text));
        }
      }
    }
  }
  if (error != nullptr) *error = KorString(state.lastError.c_str());
  return result;
}

KorString KorMsgCatalog::GetError() const { return KorString(State().lastError.c_str()); }

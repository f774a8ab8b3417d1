// Portable: catalog files, their cache and the insertion of parameters; file
// access through the C++ runtime only.
#include "KorMsgCatalog.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "KorEnv.h"
#include "NoDestructor.h"
#include "TextScan.h"

namespace {

using kor_detail::IsBlank;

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
  int firstMalformedLine = 0;    // 0: none
  std::unordered_map<std::string, std::string> messages;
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
bool ReadCatalogFile(std::filesystem::path const& path, Catalog& catalog) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t begin = 0;
    while (begin < line.size() && IsBlank(line[begin])) ++begin;
    if (begin == line.size() || line[begin] == '#') continue;
    size_t const equals = line.find('=', begin);
    size_t keyEnd = equals == std::string::npos ? begin : equals;
    while (keyEnd > begin && IsBlank(line[keyEnd - 1])) --keyEnd;
    std::string key = line.substr(begin, keyEnd - begin);
    bool const wellFormed = equals != std::string::npos && !key.empty() &&
                            key.find_first_of(" \t") == std::string::npos;
    if (!wellFormed) {
      if (catalog.firstMalformedLine == 0) catalog.firstMalformedLine = number;
      continue;
    }
    size_t textBegin = equals + 1;
    while (textBegin < line.size() && IsBlank(line[textBegin])) ++textBegin;
    catalog.messages.emplace(std::move(key), line.substr(textBegin));
  }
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

// Replaces {1}..{count} in `text`; anything else is copied as it stands.
std::string InsertParameters(std::string const& text, KorUnicodeString const* parameters, int count) {
  std::string out;
  out.reserve(text.size() + 32);
  size_t copied = 0;  // text before this position is in `out`
  size_t brace = text.find('{');
  while (brace != std::string::npos) {
    size_t j = brace + 1;
    long long number = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && number <= count) {
      number = number * 10 + (text[j] - '0');
      ++j;
    }
    if (j > brace + 1 && text[brace + 1] != '0' && j < text.size() && text[j] == '}' && number <= count) {
      out.append(text, copied, brace - copied);
      out += parameters[number - 1].ConvertToChar();
      copied = j + 1;
    }
    brace = text.find('{', brace + 1);
  }
  out.append(text, copied, std::string::npos);
  return out;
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
      auto message = entry.messages.find(key.CastToCharPtr());
      if (message == entry.messages.end()) {
        state.lastError = quotedKey() + " not found in " + entry.path;
        if (entry.firstMalformedLine != 0) {
          state.lastError += " (line " + std::to_string(entry.firstMalformedLine) + " is malformed)";
        }
      } else {
        int const usable = parameters != nullptr && count > 0 ? count : 0;
        std::string text = InsertParameters(message->second, parameters, usable);
        if (text.empty()) {
          state.lastError = quotedKey() + " has an empty text in " + entry.path;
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

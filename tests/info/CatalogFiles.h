// Catalog files that a test writes into the directories of
// KOR_MSGCATALOG_PATH, which CMake sets for the test process to
// PLMTESK_CATALOG_FIRST and PLMTESK_CATALOG_SECOND in that order. Catalogs
// are read once per process: each test uses catalog names of its own.
#ifndef PLMTESK_TESTS_CATALOG_FILES_H_
#define PLMTESK_TESTS_CATALOG_FILES_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFile.h"

inline std::string const kFirstCatalogDir = PLMTESK_CATALOG_FIRST;
inline std::string const kSecondCatalogDir = PLMTESK_CATALOG_SECOND;

// The path of the catalog `name` in `directory`, as the library joins them
// (with the system's separator) and names it in its error texts.
inline std::string CatalogPath(std::string const& directory, std::string const& name) {
  return (FilePath(directory) / FilePath(name + ".msgcat")).u8string();
}

// Whether the catalog `name` in `directory` holds exactly `content`.
inline bool CatalogHolds(std::string const& directory, std::string const& name, std::string const& content) {
  std::ifstream in(FilePath(CatalogPath(directory, name)), std::ios::binary);
  if (!in) return false;
  std::string const held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return held == content;
}

// Writes the catalog `name` into `directory` with exactly `content`, so
// that a test process running in parallel never reads it half written nor
// misses it: the tests of one suite, each a process of its own, write the
// same catalog. One that is there already with this content is left as it
// is; a new one is linked into place without replacing another's; only a
// catalog of other content is replaced, by renaming (on Windows a
// replacement leaves a moment without the file).
inline void WriteCatalog(std::string const& directory, std::string const& name, std::string const& content) {
  if (CatalogHolds(directory, name, content)) return;
  std::filesystem::create_directories(FilePath(directory));
  std::filesystem::path const temporary = FilePath(directory) / FilePath(UniqueName(name + ".msgcat"));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(out.good()) << temporary.u8string();
  }
  std::filesystem::path const target = FilePath(CatalogPath(directory, name));
  std::error_code linked;
  std::filesystem::create_hard_link(temporary, target, linked);
  if (!linked || CatalogHolds(directory, name, content)) {
    std::filesystem::remove(temporary);
  } else {
    std::filesystem::rename(temporary, target);
  }
}

inline void RemoveCatalog(std::string const& directory, std::string const& name) {
  std::filesystem::remove(FilePath(CatalogPath(directory, name)));
}

#endif  // PLMTESK_TESTS_CATALOG_FILES_H_

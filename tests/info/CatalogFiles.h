// Catalog files that a test writes into the directories of
// KOR_MSGCATALOG_PATH, which CMake sets for the test process to
// PLMTESK_CATALOG_FIRST and PLMTESK_CATALOG_SECOND in that order. Catalogs
// are read once per process: each test uses catalog names of its own.
#ifndef PLMTESK_TESTS_CATALOG_FILES_H_
#define PLMTESK_TESTS_CATALOG_FILES_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempFile.h"

inline std::string const kFirstCatalogDir = PLMTESK_CATALOG_FIRST;
inline std::string const kSecondCatalogDir = PLMTESK_CATALOG_SECOND;

// The path of the catalog `name` in `directory`, as the library joins them
// (with the system's separator) and names it in its error texts.
inline std::string CatalogPath(std::string const& directory, std::string const& name) {
  return (FilePath(directory) / FilePath(name + ".msgcat")).u8string();
}

// Writes the catalog `name` into `directory` with exactly `content`. The
// file is renamed into place, so that a test process running in parallel
// never reads it half written.
inline void WriteCatalog(std::string const& directory, std::string const& name, std::string const& content) {
  std::filesystem::create_directories(FilePath(directory));
  std::filesystem::path const temporary = FilePath(directory) / FilePath(UniqueName(name + ".msgcat"));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(out.good()) << temporary.u8string();
  }
  std::filesystem::rename(temporary, FilePath(CatalogPath(directory, name)));
}

inline void RemoveCatalog(std::string const& directory, std::string const& name) {
  std::filesystem::remove(FilePath(CatalogPath(directory, name)));
}

#endif  // PLMTESK_TESTS_CATALOG_FILES_H_

#include "TempFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Environment.h"
#include "ProcessId.h"

namespace {

// This process's part of the names: its id, kept in the environment so that
// the death-test children that GoogleTest starts as new programs (always on
// Windows) name the files of their parent's test alike.
std::string const& ProcessPart() {
  static std::string const part = [] {
    char const* const variable = "PLMTESK_TEST_PROCESS";
    if (char const* inherited = std::getenv(variable)) return std::string(inherited);
    std::string const own = std::to_string(ThisProcessId());
    SetEnvVariable(variable, own);
    return own;
  }();
  return part;
}

}  // namespace

std::filesystem::path FilePath(std::string const& path) { return std::filesystem::u8path(path); }

std::string UniqueName(std::string const& tag) { return "plmtesk_" + ProcessPart() + "_" + tag; }

std::string WithoutReservedSpace(std::string const& text) { return text.substr(0, text.find('\0')); }

std::string ReadFile(std::string const& path) {
  std::ifstream in(FilePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempFile::TempFile(std::string const& tag) : _path(testing::TempDir() + UniqueName(tag)) {
  std::error_code ignored;
  std::filesystem::remove(FilePath(_path), ignored);
}

TempFile::~TempFile() {
  std::error_code ignored;
  std::filesystem::remove(FilePath(_path), ignored);
}

bool TempFile::Exists() const {
  std::error_code ignored;
  return std::filesystem::exists(FilePath(_path), ignored);
}

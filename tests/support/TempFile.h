// Files that tests write or have written: one naming scheme, and the one
// reader of whole files.
#ifndef PLMTESK_TESTS_TEMP_FILE_H_
#define PLMTESK_TESTS_TEMP_FILE_H_

#include <filesystem>
#include <string>

// The tests' paths are UTF-8 texts, as the library's are. The path for
// std::filesystem and the file streams of the UTF-8 `path`: a plain string
// would be read in the ANSI code page on Windows.
std::filesystem::path FilePath(std::string const& path);

// A file name of its own for `tag` in this test process, so that test
// processes running in parallel never share one: "plmtesk_<process id>_<tag>".
std::string UniqueName(std::string const& tag);

// The whole content of the file at `path`, byte for byte; empty when there
// is no such file.
std::string ReadFile(std::string const& path);

// `text` up to the zero bytes that a file written through a memory mapping
// ends with while it is open (or after its writer was killed): the space
// reserved after its last line.
std::string WithoutReservedSpace(std::string const& text);

// A file of the tests' temporary directory named by UniqueName(tag). Any
// file of that name is removed at construction and at destruction.
class TempFile {
 public:
  explicit TempFile(std::string const& tag);
  ~TempFile();
  TempFile(TempFile const&) = delete;
  TempFile& operator=(TempFile const&) = delete;

  std::string const& Path() const { return _path; }
  bool Exists() const;
  std::string Read() const { return ReadFile(_path); }

 private:
  std::string _path;
};

#endif  // PLMTESK_TESTS_TEMP_FILE_H_

#include "ScratchFiles.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace bench {
namespace {

// Named at random so that concurrent runs keep apart; removed with its
// files by its destructor, after the cases' writers have closed them.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::random_device seed;
    _path = std::filesystem::temp_directory_path() / ("plmtesk-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(_path);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  ScratchDirectory(ScratchDirectory const&) = delete;
  ScratchDirectory& operator=(ScratchDirectory const&) = delete;

  std::filesystem::path const& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace

std::string ScratchPath(char const* fileName) {
  static ScratchDirectory directory;
  return (directory.Path() / fileName).string();
}

void FileGrowthLimit::Truncate(AllocationsPerIteration& allocations) {
  allocations.Untimed([this] {
    std::error_code ignored;
    std::filesystem::resize_file(_path, 0, ignored);
  });
  _writes = 0;
}

}  // namespace bench

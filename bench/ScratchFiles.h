// The files that the cases write to: regular files in a scratch directory of
// the process, kept small while a case runs.
#ifndef PLMTESK_BENCH_SCRATCH_FILES_H_
#define PLMTESK_BENCH_SCRATCH_FILES_H_

#include <cstdint>
#include <filesystem>
#include <string>

#include "CountingAllocator.h"

namespace bench {

// A path in the process's scratch directory, which is removed at exit.
std::string ScratchPath(char const* fileName);

// Empties a file that a case appends to, every so many writes, untimed: the
// writers open their files for appending, so they go on at the new end, and
// the page cache never grows to gigabytes.
class FileGrowthLimit {
 public:
  explicit FileGrowthLimit(std::string const& path) : _path(path) {}
  FileGrowthLimit(FileGrowthLimit const&) = delete;
  FileGrowthLimit& operator=(FileGrowthLimit const&) = delete;

  // One write done; the truncation is left out of `allocations`.
  void Count(AllocationsPerIteration& allocations) {
    if (++_writes == kWritesBetweenTruncations) Truncate(allocations);
  }

 private:
  static constexpr std::uint32_t kWritesBetweenTruncations = 1u << 16;
  void Truncate(AllocationsPerIteration& allocations);

  std::filesystem::path _path;
  std::uint32_t _writes = 0;
};

}  // namespace bench

#endif  // PLMTESK_BENCH_SCRATCH_FILES_H_

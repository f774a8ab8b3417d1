// A file written through a shared memory mapping of it: what is copied in
// is in the system's page cache at once, so it survives the end of the
// process, killed or not, without a system call per write.
#ifndef KOR_MAPPED_FILE_H_
#define KOR_MAPPED_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "NativeFile.h"

namespace kor_detail {

// Space is reserved on the disk a chunk at a time before it is mapped, so
// that a full disk is a failed reservation rather than a fault on a write.
// The file is as long as its reserved chunks until Finish cuts it to what
// was written: a process that ends without it leaves zero bytes after its
// last write.
class MappedFile {
 public:
  virtual ~MappedFile() = default;

  // A mapping of `file`, an empty regular file open for writing; null
  // where the system cannot map it (then write it as any other file).
  static std::unique_ptr<MappedFile> Map(NativeFile file);

  // Appends all of `bytes`, or nothing of them when space cannot be
  // reserved: false with the system's reason then.
  virtual bool Append(char const* bytes, std::size_t size, std::string* reason) = 0;

  // Unmaps the file and cuts it to what was written; the file stays open,
  // positioned at its end, and may be written further with WriteAll.
  virtual bool Finish() = 0;
};

}  // namespace kor_detail

#endif  // KOR_MAPPED_FILE_H_

// None: no mapping where the system offers none that suits; the file is
// then written with a call per write.
#include "MappedFile.h"

namespace kor_detail {

std::unique_ptr<MappedFile> MappedFile::Map(NativeFile /*file*/) { return nullptr; }

}  // namespace kor_detail

// Common roots of the foundation's collections.
#ifndef KOR_COLLEC_H_
#define KOR_COLLEC_H_

#include "KorSystemExport.h"

// Names the memory handling that RemoveAll applies to a collection's storage.
class KORSYSTEM_EXPORT KorCollec {
 public:
  enum MemoryHandling {
    KeepMemory = 0,     // keep the storage for later elements
    ReleaseMemory = 1,  // give the storage back
  };
};

// Empty root of the collections; carries no data.
class KORSYSTEM_EXPORT KorCollecRoot {
 public:
  KorCollecRoot() = default;
  ~KorCollecRoot() = default;
};

#endif  // KOR_COLLEC_H_

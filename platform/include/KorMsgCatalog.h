// KorMsgCatalog: message texts looked up by catalog and key in catalog files.
#ifndef KOR_MSG_CATALOG_H_
#define KOR_MSG_CATALOG_H_

#include "KorString.h"
#include "KorSystemExport.h"
#include "KorUnicodeString.h"

// The catalog NAME is the file NAME.msgcat, searched in the directories of
// the environment variable KOR_MSGCATALOG_PATH (separated by ':' on POSIX,
// ';' on Windows), first directory first. The file is UTF-8, one message a
// line:
//
//   # Messages of the order service
//   OrderRefused = Order {1} refused: {2} items of {3} are out of stock
//
// Blanks around '=' are ignored, as are blank lines and lines whose first
// non-blank character is '#'. A key is the text before the first '=' and
// holds no blank; a line without '=' or with an empty or blank-holding key is
// malformed and skipped, and so is any line holding a zero byte, which would
// cut the message short where it is read as a C string. The first line of a
// key wins. In a text, {1} to {N}
// stand for the parameters in order; a placeholder without a parameter stays
// as written, and inserted parameters are never expanded again.
//
// A catalog name may hold only ASCII letters, digits, '_', '-' and '.', and
// may not begin with '.', so that it always names a file inside the
// directories; any other name is refused.
//
// Each catalog is looked for once per process: its messages, or the fact
// that it was not found, are kept, and KOR_MSGCATALOG_PATH is read when a
// catalog is first looked for. Any number of threads may look messages up at
// once: they share the catalogs, and each has its own latest error.
class KORSYSTEM_EXPORT KorMsgCatalog {
 public:
  KorMsgCatalog() = default;
  ~KorMsgCatalog() = default;

  // The text of `key` in `catalog` with the first `count` entries of
  // `parameters` inserted, or `defaultText` when the catalog, the key or a
  // valid catalog name is missing, or when the text is empty, as written or
  // with its parameters. When `error` is not null it receives what GetError
  // gives after the call.
  static KorUnicodeString BuildMessage(KorString const& catalog, KorString const& key,
                                       KorUnicodeString const* parameters, int count,
                                       KorUnicodeString const& defaultText, KorString* error);

  // What went wrong in the calling thread's latest BuildMessage, empty when
  // it found its text: the catalog name was refused, KOR_MSGCATALOG_PATH is
  // not set, the file was not found, the key is not in it or its text is
  // empty. Other threads' lookups leave it alone. A thread keeps no error once
  // it is ending (the main thread's exit functions and static destructors run
  // then): this gives the empty text, and the `error` of BuildMessage alone
  // tells what went wrong.
  KorString GetError() const;
};

#endif  // KOR_MSG_CATALOG_H_

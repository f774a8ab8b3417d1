// The calling thread's unfinished lines, so that every line reaches its
// destination whole, in one write, whatever other threads write meanwhile.
#ifndef KOR_PENDING_LINES_H_
#define KOR_PENDING_LINES_H_

#include <cstddef>

#include "Destination.h"

namespace kor_detail {

// Writes a piece of the calling thread's output to `destination`. Pieces
// are held, for each thread and destination, until a piece ends with a
// newline; what was held then goes out in one Write with it. The lines a thread leaves unfinished
// are handed on as they are when the thread ends; from then on (the main
// thread's exit functions and static destructors) pieces go out at once.
void WritePiece(Destination* destination, char const* bytes, std::size_t size);

// Hands on what the calling thread holds of an unfinished line for
// `destination`, as it is: for a writer that goes away mid-line, or one
// that flushes.
void HandOnPieces(Destination* destination);

}  // namespace kor_detail

#endif  // KOR_PENDING_LINES_H_

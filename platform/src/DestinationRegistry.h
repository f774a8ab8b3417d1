// The destinations that trace channels and counter lines name.
#ifndef KOR_DESTINATION_REGISTRY_H_
#define KOR_DESTINATION_REGISTRY_H_

#include "Destination.h"

namespace kor_detail {

// The destination `name` designates, with one more user: "STDOUT" (or null)
// is the C runtime's standard output, "STDERR" its standard error, any other
// name a file path, opened for appending and shared by every user of the same
// name. A file that cannot be opened falls back to standard error.
// Destinations are never destroyed: a channel may still write after its
// destructor, and exit functions after the static objects are gone.
Destination* AcquireDestination(char const* name);

// Drops one user of a destination; a file left without users is handed on
// and closed (and opened again by a late write).
void ReleaseDestination(Destination* destination);

// For the crash hand-off: from now on the standard streams hand every line
// to the system at once, as a crash cannot reach the C runtime's buffer.
void FlushStandardStreamsEachLine();

// For a crash, once per process: hands on what every destination holds,
// the collection of each open file; the standard streams hold nothing once
// FlushStandardStreamsEachLine ran. Async-signal-safe.
void HandOnAfterCrash();

// Makes `name` designate `destination`, for tests that read output back
// from memory; `destination` must outlive every user.
void NameDestination(char const* name, Destination* destination);

}  // namespace kor_detail

#endif  // KOR_DESTINATION_REGISTRY_H_

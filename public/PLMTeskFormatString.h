// plmtesk::FormatStringFor: the type of the format argument of
// PLMTeskTrace::format and PLMTeskInfo::format, declared only. Its
// definition, with the fmt library, is in PLMTeskFormat.h: without that
// header a call of format() does not compile (an incomplete
// FormatStringFor), so that no user of the library depends on fmt unless
// it formats with it.
#ifndef PLMTESK_FORMAT_STRING_H_
#define PLMTESK_FORMAT_STRING_H_

namespace plmtesk {

// Its member `type` takes the format strings that may format Args.
template <typename... Args>
struct FormatStringFor;

}  // namespace plmtesk

#endif  // PLMTESK_FORMAT_STRING_H_

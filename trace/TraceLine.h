// The beginning of a line composed whole in the shared line buffer: the
// header and the piece that follows it reach the destination in one write
// instead of one each.
#ifndef PLMTESK_TRACE_LINE_H_
#define PLMTESK_TRACE_LINE_H_

#include <initializer_list>
#include <string_view>

namespace plmtesk {

// Composes in gLineBuffer the header of a line of the channel `name` at the
// indentation level `level` (no unit while it is negative), then `pieces`,
// and ends the text with a zero. A null name is a destroyed channel: its
// header is "<deleted>" alone, and `*nameLength` becomes its length. False
// when everything does not fit, and the buffer holds nothing of use.
bool ComposeLine(char const* name, int* nameLength, int level, std::initializer_list<std::string_view> pieces);

}  // namespace plmtesk

#endif  // PLMTESK_TRACE_LINE_H_

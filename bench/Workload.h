// What every case writes, so that the library, its peer and the C library
// floor put the very same bytes into their files.
#ifndef PLMTESK_BENCH_WORKLOAD_H_
#define PLMTESK_BENCH_WORKLOAD_H_

#include <cstddef>

namespace bench {

// The channel (and logger) name, shown in a 16-column field and a blank.
constexpr char kChannelName[] = "BenchShown";
// A channel that KOR_TRACE leaves inactive.
constexpr char kHiddenChannelName[] = "BenchHidden";

// One line: a text and a number, then the end of the line.
constexpr char kText[] = "value ";
constexpr char kTextWithoutBlank[] = "value";
constexpr int kNumber = 42;
constexpr char kLine[] = "BenchShown       value 42\n";

// A function bracket: its opening and its closing line.
constexpr char kFunction[] = "Function";
constexpr char kOpeningLine[] = "BenchShown       Function() {\n";
constexpr char kClosingLine[] = "BenchShown       }\n";

// The message of the info cases, in bench/catalogs/BenchMessages.msgcat.
constexpr char kCatalog[] = "BenchMessages";
constexpr char kKey[] = "OrderRefused";
constexpr char kCatalogText[] = "Order {1} refused: {2} items out of stock";

template <std::size_t size>
constexpr std::size_t Length(char const (&)[size]) {
  return size - 1;
}

}  // namespace bench

#endif  // PLMTESK_BENCH_WORKLOAD_H_

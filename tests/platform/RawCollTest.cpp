// KorRawCollPV: sorting with any comparison, and positions outside the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "KorRawCollPV.h"

namespace {

// Compares instead of subtracting, which could overflow for distant values. Both entries must be
// non-null.
int CompareValues(void* a, void* b) {
  int const first = *static_cast<int*>(a);
  int const second = *static_cast<int*>(b);
  return first < second ? -1 : (first > second ? 1 : 0);
}

// Like the profiling comparison: an empty entry is greater in both orders,
// which is no ordering at all.
int CompareWithEmptyGreater(void* a, void* b) {
  // Tested before CompareValues, which would dereference the null. With one null entry, both (a,
  // b) and (b, a) give 1.
  if (a == nullptr || b == nullptr) return 1;
  return CompareValues(a, b);
}

// Even an entry compared with itself counts as less, so a scan that relies on meeting an equal
// entry to stop would run on.
int AlwaysLess(void*, void*) { return -1; }
int AlwaysGreater(void*, void*) { return 1; }

// Positions run from 1 to _count inclusive, unlike vector indexes.
std::vector<void*> Entries(KorRawCollPV& list) {
  std::vector<void*> entries;
  for (int position = 1; position <= list._count; ++position) entries.push_back(list[position]);
  return entries;
}

// The list holds the pointers themselves, so the values behind them must outlive it.
KorRawCollPV ListOf(std::vector<void*> const& entries) {
  KorRawCollPV list;
  for (void* entry : entries) list.Append(entry);
  return list;
}

TEST(RawCollQuickSort, SortsAscending) {
  // A fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int size : {0, 1, 2, 3, 5, 8, 17, 64, 1000}) {
    std::vector<int> values(static_cast<size_t>(size));
    // Only 50 values are possible, so sizes 64 and 1000 are sure to hold duplicates.
    for (int& value : values) value = static_cast<int>(random() % 50);
    std::vector<void*> entries;
    // The entries point into the vector, which must not grow from here on.
    for (int& value : values) entries.push_back(&value);
    KorRawCollPV list = ListOf(entries);
    list.QuickSort(&CompareValues);

    // Sorts a copy: reordering the vector itself would change what the entries point to.
    std::vector<int> expected = values;
    std::sort(expected.begin(), expected.end());
    std::vector<int> sorted;
    for (void* entry : Entries(list)) sorted.push_back(*static_cast<int*>(entry));
    EXPECT_EQ(sorted, expected) << "size " << size;
  }
}

TEST(RawCollQuickSort, InconsistentComparisonsKeepEveryEntry) {
  int values[] = {30, 10, 20, 40, 0};
  std::vector<void*> const entries = {&values[0], nullptr, &values[1], nullptr, &values[2],
                                      &values[3], nullptr, &values[4], nullptr};
  for (auto compare : {&CompareWithEmptyGreater, &AlwaysLess, &AlwaysGreater}) {
    KorRawCollPV list = ListOf(entries);
    list.QuickSort(compare);
    // Terminated, within bounds (the sanitizer build watches), and the same
    // entries in some order.
    std::vector<void*> after = Entries(list);
    ASSERT_EQ(list._count, static_cast<int>(entries.size()));
    std::vector<void*> expected = entries;
    // With no meaningful order to expect, both sides are sorted by pointer. A lost, doubled or
    // replaced entry still shows, and the four nulls must stay four.
    std::sort(after.begin(), after.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
  }
}

TEST(RawCollQuickSort, EmptyEntriesLeaveTheOthersInOrder) {
  int values[] = {3, 1, 2};
  KorRawCollPV list = ListOf({&values[0], nullptr, &values[1], &values[2]});
  list.QuickSort(&CompareWithEmptyGreater);
  std::vector<int> present;
  for (void* entry : Entries(list)) {
    if (entry != nullptr) present.push_back(*static_cast<int*>(entry));
  }
  // Where the null ends up is left open; only the values around it must ascend.
  EXPECT_EQ(present, (std::vector<int>{1, 2, 3}));
}

TEST(RawCollPositions, OutOfRangeIsRefused) {
  int a = 1, b = 2;
  KorRawCollPV list = ListOf({&a, &b});
  KorRawCollPV const& constant = list;
  // Valid positions are 1 and 2, so 3 is the first one past the end.
  for (int position : {0, -1, 3, 1000}) {
    EXPECT_EQ(list[position], nullptr) << position;
    EXPECT_EQ(constant[position], nullptr) << position;
    list[position] = &a;  // a stand-alone slot: no entry changes
    // The pointer just stored must not come back from a later refused access.
    EXPECT_EQ(list[position], nullptr) << position;
    list.RemovePosition(position);
  }
  EXPECT_EQ(Entries(list), (std::vector<void*>{&a, &b}));

  // The entry behind the removed one moves up: b goes from position 2 to 1.
  list.RemovePosition(1);
  EXPECT_EQ(Entries(list), (std::vector<void*>{&b}));
  list.RemoveAll(KorCollec::ReleaseMemory);
  EXPECT_EQ(list._count, 0);
  EXPECT_EQ(list[1], nullptr);
}

}  // namespace

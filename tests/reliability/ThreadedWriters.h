// Runs the same work on several threads at once and counts the lines they
// wrote, for the tests of the library under threads.
#ifndef PLMTESK_TESTS_THREADED_WRITERS_H_
#define PLMTESK_TESTS_THREADED_WRITERS_H_

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

constexpr int kThreads = 8;

// Starts `work(index)` on kThreads threads at once and waits for them all.
inline void OnThreads(std::function<void(int)> const& work) {
  std::vector<std::thread> threads;
  for (int index = 0; index < kThreads; ++index) threads.emplace_back(work, index);
  for (std::thread& thread : threads) thread.join();
}

// How many lines match each of `patterns` (whole-line ECMAScript patterns);
// lines that match none are counted under "unmatched" and kept as examples.
struct LineCounts {
  std::map<std::string, int> counts;
  std::vector<std::string> unmatched;

  int operator[](std::string const& pattern) const {
    auto const found = counts.find(pattern);
    return found != counts.end() ? found->second : 0;
  }
};

inline LineCounts CountLines(std::vector<std::string> const& lines, std::vector<std::string> const& patterns) {
  LineCounts result;
  std::vector<std::regex> expressions;
  for (std::string const& pattern : patterns) expressions.emplace_back(pattern);
  for (std::string const& line : lines) {
    bool matched = false;
    for (std::size_t i = 0; i < patterns.size() && !matched; ++i) {
      if (std::regex_match(line, expressions[i])) {
        ++result.counts[patterns[i]];
        matched = true;
      }
    }
    if (!matched && result.unmatched.size() < 5) result.unmatched.push_back(line);
    if (!matched) ++result.counts["unmatched"];
  }
  return result;
}

// The texts of lines of a channel, their headers taken off, with how often
// each appears; lines without the channel's header count as "".
inline std::map<std::string, int> TextsAfterHeader(std::vector<std::string> const& lines, std::string const& header) {
  std::regex const headed(header + "((: )*)(.*)");
  std::map<std::string, int> texts;
  std::smatch parts;
  for (std::string const& line : lines) {
    ++texts[std::regex_match(line, parts, headed) ? parts[3].str() : std::string()];
  }
  return texts;
}

#endif  // PLMTESK_TESTS_THREADED_WRITERS_H_

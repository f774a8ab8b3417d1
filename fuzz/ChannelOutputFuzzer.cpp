// Fuzz target: a shown trace channel driven by a sequence of operations,
// its output checked byte for byte against a model of the line rules.
//
// Input: fields cut at 0x1F (FuzzFields.h), one operation each: its first
// byte says which, the rest is its operand.
//   t  operator<<(text)         p  printf("%s", text)
//   c  operator<<(char), once for each byte of the operand
//   e  endl                     b  FunctionBegin(text)
//   f  FunctionEnd              i, l, u, d  an int, long, unsigned long or
//                               double made of the operand's bytes
//   j  FunctionBegin(text) on an external counter set to N, the first two
//      bytes of the operand (0 to 1023), which leaves the level at N + 1:
//      deep levels, whose headers do not fit in a line buffer, in one step
// A text is the operand (after N for j) up to its first zero byte, as a C
// string holds it; other fields do nothing. After the last operation an
// open line is ended and the level is brought back to where it started (-1,
// no bracket open) with one closing bracket on an external counter at 0, so
// that every input starts from the same state.
//
// The model writes the header (the name column and the units of the level
// at that moment) before the first output of a line, and every byte of the
// texts and values once, in order; the channel's output must be exactly the
// model's. A newline inside a text is passed on as it stands (PLMTeskTrace.h):
// what follows it continues that text without a header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "DestinationRegistry.h"
#include "FuzzFields.h"
#include "MemoryDestination.h"
#include "PLMTeskTrace.h"

namespace {

constexpr char kChannelName[] = "Fuzzed";
constexpr char kDestinationName[] = "fuzzed channel output";

kor_detail::MemoryDestination* gOutput = nullptr;
PLMTeskTrace* gChannel = nullptr;

// What the channel must write, from the rules of PLMTeskTrace.h and
// docs/trace.md.
class ChannelModel {
 public:
  void Text(std::string_view text) {
    while (!text.empty()) {
      HeaderIfDue();
      if (text[0] == '\n') {
        _output += '\n';
        _atLineStart = true;
        text.remove_prefix(1);
        continue;
      }
      _output += text;
      _atLineStart = text.back() == '\n';
      return;
    }
  }
  // printf gives the header that is due even for an empty result.
  void Formatted(std::string_view text) {
    if (text.empty()) HeaderIfDue();
    Text(text);
  }
  // A zero character writes nothing but the header that is due.
  void Char(char c) {
    HeaderIfDue();
    if (c != '\0') _output += c;
    if (c == '\n') _atLineStart = true;
  }
  void Value(std::string const& digits) {
    HeaderIfDue();
    _output += digits;
  }
  void Begin(std::string_view function) { BeginAt(function, _level + 1); }
  // An opening line after which the level is `level`.
  void BeginAt(std::string_view function, int level) {
    HeaderIfDue();
    _output.append(function).append("() {\n");
    _atLineStart = true;
    _level = level;
  }
  void End() { EndAt(_level - 1); }
  // A closing line after which the level is `level`.
  void EndAt(int level) {
    _level = level;
    Close();
  }

  bool AtLineStart() const { return _atLineStart; }
  std::string const& Output() const { return _output; }

 private:
  void Close() {
    HeaderIfDue();
    _output += "}\n";
    _atLineStart = true;
  }

  void HeaderIfDue() {
    if (!_atLineStart) return;
    std::string name(kChannelName);
    name.resize(17, ' ');
    _output += name;
    for (int unit = -1; unit < _level; ++unit) _output += ": ";
    _atLineStart = false;
  }

  bool _atLineStart = true;
  int _level = -1;  // the library's level while no bracket is open
  std::string _output;
};

template <typename Number>
Number NumberOf(std::string_view bytes) {
  Number value{};
  std::memcpy(&value, bytes.data(), bytes.size() < sizeof value ? bytes.size() : sizeof value);
  return value;
}

// An integer made of the operand's bytes, written in decimal.
template <typename Number>
void WriteNumber(std::string_view operand, ChannelModel& model) {
  Number const value = NumberOf<Number>(operand);
  *gChannel << value;
  model.Value(std::to_string(value));
}

// A double as "%g" renders it.
std::string Rendered(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Sets the level to `counter` + `step` with one bracket on an external counter.
void BracketOnCounter(int counter, int step, char const* function) {
  PLMTeskTrace::SetExternalIndentationPtr(&counter);
  if (step > 0) {
    gChannel->FunctionBegin(function);
  } else {
    gChannel->FunctionEnd(0);
  }
  PLMTeskTrace::SetExternalIndentationPtr(nullptr);
}

void Apply(std::string_view field, ChannelModel& model) {
  if (field.empty()) return;
  std::string_view const operand = field.substr(1);
  std::string const text(plmtesk_fuzz::AsCString(operand));
  PLMTeskTrace& channel = *gChannel;
  switch (field[0]) {
    case 't':
      channel << text.c_str();
      model.Text(text);
      break;
    case 'p':
      channel.printf("%s", text.c_str());
      model.Formatted(text);
      break;
    case 'c':
      for (char c : operand) {
        channel << c;
        model.Char(c);
      }
      break;
    case 'e':
      channel << endl;
      model.Text("\n");
      break;
    case 'b':
      channel.FunctionBegin(text.c_str());
      model.Begin(text);
      break;
    case 'f':
      channel.FunctionEnd(0);
      model.End();
      break;
    case 'j': {
      int const counter = NumberOf<std::uint16_t>(operand) % 1024;
      std::string const function(plmtesk_fuzz::AsCString(operand.substr(std::min<std::size_t>(2, operand.size()))));
      BracketOnCounter(counter, +1, function.c_str());
      model.BeginAt(function, counter + 1);
      break;
    }
    case 'i':
      WriteNumber<int>(operand, model);
      break;
    case 'l':
      WriteNumber<long>(operand, model);
      break;
    case 'u':
      WriteNumber<unsigned long>(operand, model);
      break;
    case 'd': {
      double const value = NumberOf<double>(operand);
      channel << value;
      model.Text(Rendered(value));
      break;
    }
    default:
      break;
  }
}

// The first place where the two texts differ, with some bytes around it.
void ReportDifference(std::string const& written, std::string const& expected) {
  std::size_t at = 0;
  while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
  std::size_t const from = at > 40 ? at - 40 : 0;
  std::fprintf(stderr, "channel output differs from the model at byte %zu of %zu (model: %zu bytes)\n", at,
               written.size(), expected.size());
  std::fprintf(stderr, "written: [%s]\n", written.substr(from, 80).c_str());
  std::fprintf(stderr, "model:   [%s]\n", expected.substr(from, 80).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (std::getenv("ZUX_TRACE_TIME") != nullptr) {
    std::fprintf(stderr, "unset ZUX_TRACE_TIME: the model knows no CPU times in closing lines\n");
    std::exit(1);
  }
  // Activation is read when a channel is built.
  setenv("KOR_TRACE", kChannelName, 1);
  gOutput = new kor_detail::MemoryDestination();
  kor_detail::NameDestination(kDestinationName, gOutput);
  gChannel = new PLMTeskTrace(kChannelName, "FuzzedChannel", kDestinationName, 1, KorTraModeBuffered);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  ChannelModel model;
  for (std::string_view field : plmtesk_fuzz::Fields(data, size)) Apply(field, model);
  if (!model.AtLineStart()) Apply("e", model);
  BracketOnCounter(0, -1, nullptr);
  model.EndAt(-1);

  std::string const written = gOutput->Take();
  if (written != model.Output()) {
    ReportDifference(written, model.Output());
    std::abort();
  }
  return 0;
}

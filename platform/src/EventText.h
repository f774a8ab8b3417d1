// The JSON text of timeline events, written straight into room made for it.
#ifndef KOR_EVENT_TEXT_H_
#define KOR_EVENT_TEXT_H_

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "JsonText.h"

namespace kor_detail {

// Writes JSON at a cursor, into room its user made beforehand.
class JsonOut {
 public:
  explicit JsonOut(char* at) : _at(at) {}

  template <std::size_t size>
  JsonOut& operator<<(char const (&literal)[size]) {
    Put(literal, size - 1);
    return *this;
  }
  JsonOut& operator<<(std::int64_t value) {
    _at = std::to_chars(_at, _at + kNumberMost, value).ptr;
    return *this;
  }
  JsonOut& operator<<(std::uint64_t value) {
    _at = std::to_chars(_at, _at + kNumberMost, value).ptr;
    return *this;
  }
  JsonOut& operator<<(std::string_view text) {
    Put(text.data(), text.size());
    return *this;
  }
  void Put(char const* bytes, std::size_t size) {
    std::memcpy(_at, bytes, size);
    _at += size;
  }
  // A text inside quotes, escaped.
  JsonOut& Quoted(std::string_view text) {
    *_at++ = '"';
    _at = PutJsonEscaped(_at, text.data(), text.size());
    *_at++ = '"';
    return *this;
  }
  char* At() const { return _at; }

  static constexpr std::size_t kNumberMost = 20;
  // The room a quoted text takes at most.
  static constexpr std::size_t QuotedMost(std::string_view text) { return 2 + JsonEscapedMost(text.size()); }

 private:
  char* _at;
};

// Room for an event's fixed parts, its numbers and its identity.
constexpr std::size_t kEventFrame = 160;

// ,\n{"name":NAME,"cat":CATEGORY then the event's kind: the head of every
// event of a bracket, a block or an instant.
template <std::size_t size>
JsonOut& PutHead(JsonOut& out, std::string_view name, std::string_view category, char const (&kind)[size]) {
  out << ",\n{\"name\":";
  out.Quoted(name) << ",\"cat\":";
  return out.Quoted(category) << kind;
}

// What a complete event's head ends with, before its begin.
constexpr char kCompleteKind[] = ",\"ph\":\"X\",\"ts\":";

// The room of an event's head, fixed parts, numbers and identity.
constexpr std::size_t HeadMost(std::string_view name, std::string_view category) {
  return kEventFrame + JsonOut::QuotedMost(name) + JsonOut::QuotedMost(category);
}

}  // namespace kor_detail

#endif  // KOR_EVENT_TEXT_H_

// PLMTESK_STEP and PLMTESK_STEP_NAMED: a trace step for the rest of the
// enclosing scope, named after the enclosing function or as the caller says.
//
//   void Orders::Book::Add(Line const& line) {
//     PLMTESK_STEP(&orders);                  // "Orders::Book::Add() {"
//     PLMTESK_STEP_NAMED(&orders, "Lookup");  // "Lookup() {", one level deeper
//     ...
//   }
//
// The channel is what PLMTeskTraceStep takes, a PLMTeskTrace* (null: no
// step). PLMTESK_STEP's name is the enclosing function's qualified name
// without return type, parameters or template arguments, cut out of the
// compiler's signature of the function (__PRETTY_FUNCTION__, or MSVC's
// __FUNCTION__) at compile time, and kept in a constant of the call site
// that lives as long as the program. Included by PLMTeskTrace.h.
#ifndef PLMTESK_STEP_MACRO_H_
#define PLMTESK_STEP_MACRO_H_

#include <cstddef>
#include <initializer_list>

namespace plmtesk {
namespace step_name {

// Where a name goes as it is read: counted only, or written into `text`,
// which has room for it and its terminating zero. No address is compared
// with null: a sanitizer's build cannot fold that at compile time.
struct CountedName {
  constexpr void Put(std::size_t, char) const {}
};
struct WrittenName {
  char* text;
  constexpr void Put(std::size_t at, char c) const { text[at] = c; }
};

// The compiler's signature of a function, read as the chain of scopes that
// names it: "std::map<int, int> Orders::Book::Table(int) const" is the chain
// "Orders::Book::Table", after the return type and before the parameters.
// Every function is constexpr: the reading happens at compile time.
class Signature {
 public:
  constexpr Signature(char const* text, std::size_t size) : _text(text), _size(size) {}

  // Where the signature ends once a list of template arguments that the
  // compiler appends is dropped: " [with T = int]" (GCC), " [T = int]"
  // (Clang).
  constexpr std::size_t WithoutTemplateArguments() const {
    if (_size == 0 || _text[_size - 1] != ']') return _size;
    std::size_t const open = BackToOpening(_size, '[', ']');
    if (open == 0 || _text[open - 1] != ' ' || !Holds(open, _size, " = ")) return _size;
    return open - 1;
  }

  // The end of the function's name in [begin, end): the parameters and the
  // qualifiers after them (" const", " &&") are dropped. A function that
  // returns a function pointer, "void (* Returner())(int)", is named inside
  // the parentheses that follow its return type; `begin` moves there.
  constexpr std::size_t NameEnd(std::size_t& begin, std::size_t end) const {
    std::size_t const qualified = WithoutQualifiers(begin, end);
    if (qualified == begin || _text[qualified - 1] != ')') return end;
    std::size_t const parameters = BackToOpening(qualified, '(', ')');
    if (parameters <= begin || EndsWithOperator(begin, parameters)) return end;
    std::size_t const name = TrimmedEnd(begin, parameters);
    if (name == begin || _text[name - 1] != ')') return name;
    std::size_t const declarator = BackToOpening(name, '(', ')');
    if (declarator < begin || EndsWithOperator(begin, declarator)) return name;
    begin = declarator + 1;
    return NameEnd(begin, name - 1);
  }

  // Where the chain of scopes that ends at `end` begins: after the last
  // blank, '*', '&' or ',' outside brackets and operator names.
  constexpr std::size_t ChainBegin(std::size_t begin, std::size_t end) const {
    std::size_t chain = begin;
    std::size_t at = begin;
    while (at < end) {
      if (BreaksChain(_text[at])) {
        chain = ++at;
      } else {
        at = ScopeEnd(at, end);
        if (IsScopeSeparator(at, end)) at += 2;
      }
    }
    return chain;
  }

  // Writes the chain [begin, end), scope by scope, into `out`; gives the
  // length written.
  template <typename Out>
  constexpr std::size_t WriteChain(std::size_t begin, std::size_t end, Out const& out) const {
    std::size_t length = 0;
    bool lambda = false;  // the last scope written was a lambda
    for (std::size_t at = begin; at < end;) {
      std::size_t const scopeEnd = ScopeEnd(at, end);
      Scope const scope = KindOf(at, scopeEnd);
      // A lambda's call operator is the lambda itself.
      bool const written = scope != kAnonymousNamespace && !(lambda && scope == kCallOperator);
      if (written) {
        if (length != 0) length = Put(out, length, "::", 2);
        if (scope == kLambda) {
          length = Put(out, length, "<lambda>", 8);
        } else {
          std::size_t const nameEnd = NameOfScopeEnd(at, scopeEnd);
          length = Put(out, length, _text + at, nameEnd - at);
        }
        lambda = scope == kLambda;
      }
      at = IsScopeSeparator(scopeEnd, end) ? scopeEnd + 2 : end;
    }
    return length;
  }

 private:
  enum Scope { kPlain, kAnonymousNamespace, kLambda, kCallOperator };

  static constexpr bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '~';
  }
  static constexpr bool BreaksChain(char c) { return c == ' ' || c == '*' || c == '&' || c == ','; }
  static constexpr char ClosingOf(char c) {
    return c == '(' ? ')' : c == '[' ? ']' : c == '{' ? '}' : c == '<' ? '>' : '\0';
  }

  template <typename Out>
  static constexpr std::size_t Put(Out const& out, std::size_t length, char const* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out.Put(length++, bytes[i]);
    return length;
  }

  constexpr bool StartsWith(std::size_t at, std::size_t end, char const* text) const {
    for (; *text != '\0'; ++text, ++at) {
      if (at >= end || _text[at] != *text) return false;
    }
    return true;
  }
  constexpr bool Equals(std::size_t begin, std::size_t end, char const* text) const {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    return end - begin == length && StartsWith(begin, end, text);
  }
  constexpr bool Holds(std::size_t begin, std::size_t end, char const* text) const {
    for (std::size_t at = begin; at < end; ++at) {
      if (StartsWith(at, end, text)) return true;
    }
    return false;
  }
  constexpr bool IsScopeSeparator(std::size_t at, std::size_t end) const { return StartsWith(at, end, "::"); }

  constexpr std::size_t TrimmedEnd(std::size_t begin, std::size_t end) const {
    while (end > begin && _text[end - 1] == ' ') --end;
    return end;
  }

  // The word `word` ends at `end`, and does not continue a longer name.
  constexpr bool EndsWithWord(std::size_t begin, std::size_t end, char const* word) const {
    std::size_t length = 0;
    while (word[length] != '\0') ++length;
    if (end - begin < length || !StartsWith(end - length, end, word)) return false;
    return end - length == begin || !IsNameCharacter(_text[end - length - 1]);
  }
  // The parentheses at `open` are the name of operator() rather than a list.
  constexpr bool EndsWithOperator(std::size_t begin, std::size_t open) const {
    return EndsWithWord(begin, TrimmedEnd(begin, open), "operator");
  }

  // [begin, end) without the qualifiers that follow a parameter list; as it
  // is when what precedes them is not a parameter list.
  constexpr std::size_t WithoutQualifiers(std::size_t begin, std::size_t end) const {
    std::size_t at = TrimmedEnd(begin, end);
    for (bool dropped = true; dropped;) {
      dropped = false;
      for (char const* word : {"const", "volatile", "noexcept"}) {
        if (!dropped && EndsWithWord(begin, at, word)) {
          std::size_t length = 0;
          while (word[length] != '\0') ++length;
          at = TrimmedEnd(begin, at - length);
          dropped = true;
        }
      }
      if (!dropped && at > begin && _text[at - 1] == '&') {
        at = TrimmedEnd(begin, at - 1);
        dropped = true;
      }
    }
    return at > begin && _text[at - 1] == ')' ? at : TrimmedEnd(begin, end);
  }

  // The opening bracket of the group that closes just before `end`.
  constexpr std::size_t BackToOpening(std::size_t end, char opening, char closing) const {
    int depth = 0;
    for (std::size_t at = end; at > 0; --at) {
      char const c = _text[at - 1];
      if (c == closing) ++depth;
      if (c == opening && --depth == 0) return at - 1;
    }
    return 0;
  }

  // The end of the group that opens at `at`. Within angle brackets, inner
  // angle brackets count; within the others only brackets of other kinds.
  constexpr std::size_t GroupEnd(std::size_t at, std::size_t end) const {
    char const closing = ClosingOf(_text[at]);
    bool const angle = _text[at] == '<';
    for (++at; at < end;) {
      char const c = _text[at];
      if (c == closing) return at + 1;
      at = (c == '(' || c == '[' || c == '{' || (angle && c == '<')) ? GroupEnd(at, end) : at + 1;
    }
    return end;
  }

  // The end of the operator's own name, from just after "operator": a
  // symbol ("<<", "()"), or a conversion's type, which runs to the
  // parameters.
  constexpr std::size_t OperatorEnd(std::size_t at, std::size_t end) const {
    while (at < end && _text[at] == ' ') ++at;
    for (char const* symbol : {"->*", "<<=", ">>=", "<=>", "()", "[]", "->", "<<", ">>", "<=", ">=", "==", "!=",
                               "&&", "||", "++", "--", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "\"\"",
                               "<", ">", "+", "-", "*", "/", "%", "^", "&", "|", "~", "!", "=", ","}) {
      if (StartsWith(at, end, symbol)) {
        at += symbol[1] == '\0' ? 1 : symbol[2] == '\0' ? 2 : 3;
        while (at < end && IsNameCharacter(_text[at])) ++at;  // operator""_km
        return at;
      }
    }
    while (at < end && _text[at] != '(') at = _text[at] == '<' ? GroupEnd(at, end) : at + 1;
    return TrimmedEnd(0, at);
  }

  // The end of the scope that starts at `at`: a name with its template
  // arguments and, for a function that holds the next scope, its
  // parameters; an operator's name; or a group of its own (a lambda, an
  // anonymous namespace).
  constexpr std::size_t ScopeEnd(std::size_t at, std::size_t end) const {
    std::size_t scope = at;
    if (StartsWith(at, end, "operator") && (at + 8 == end || !IsNameCharacter(_text[at + 8]))) {
      scope = OperatorEnd(at + 8, end);
    }
    while (scope < end) {
      char const c = _text[scope];
      if (IsNameCharacter(c)) {
        ++scope;
      } else if (ClosingOf(c) != '\0') {
        scope = GroupEnd(scope, end);
      } else if (c == '`') {  // MSVC: `anonymous-namespace'
        while (++scope < end && _text[scope] != '\'') {
        }
        if (scope < end) ++scope;
      } else {
        break;
      }
    }
    return scope > at ? scope : at + 1;
  }

  // The end of the part of a scope that is written: the name without
  // template arguments and parameters; an operator's name whole.
  constexpr std::size_t NameOfScopeEnd(std::size_t at, std::size_t scopeEnd) const {
    if (StartsWith(at, scopeEnd, "operator") && (at + 8 == scopeEnd || !IsNameCharacter(_text[at + 8]))) {
      return OperatorEnd(at + 8, scopeEnd);
    }
    std::size_t name = at;
    while (name < scopeEnd && IsNameCharacter(_text[name])) ++name;
    return name > at ? name : scopeEnd;
  }

  constexpr Scope KindOf(std::size_t at, std::size_t scopeEnd) const {
    if (Equals(at, scopeEnd, "{anonymous}") || Equals(at, scopeEnd, "(anonymous namespace)") ||
        Equals(at, scopeEnd, "`anonymous-namespace'")) {
      return kAnonymousNamespace;
    }
    // GCC: <lambda(int)>; MSVC: <lambda_1>; Clang: (anonymous class).
    if (StartsWith(at, scopeEnd, "<lambda") || Equals(at, scopeEnd, "(anonymous class)")) return kLambda;
    std::size_t const name = NameOfScopeEnd(at, scopeEnd);
    if (StartsWith(at, name, "operator") && _text[name - 1] == ')' && _text[name - 2] == '(') return kCallOperator;
    return kPlain;
  }

  char const* _text;
  std::size_t _size;
};

// The name of the function whose signature is `signature`, given to `out`
// with its terminating zero; gives its length.
template <typename Out>
constexpr std::size_t CleanName(char const* signature, Out const& out) {
  std::size_t size = 0;
  while (signature[size] != '\0') ++size;
  Signature const read(signature, size);
  std::size_t begin = 0;
  std::size_t const end = read.NameEnd(begin, read.WithoutTemplateArguments());
  std::size_t const length = read.WriteChain(read.ChainBegin(begin, end), end, out);
  out.Put(length, '\0');
  return length;
}

// A function's name, made at compile time from its signature.
template <std::size_t Size>
struct StepName {
  constexpr explicit StepName(char const* signature) : text{} { CleanName(signature, WrittenName{text}); }
  char text[Size];
};

}  // namespace step_name
}  // namespace plmtesk

#if defined(_MSC_VER) && !defined(__clang__)
#define PLMTESK_FUNCTION_SIGNATURE __FUNCTION__
#else
#define PLMTESK_FUNCTION_SIGNATURE __PRETTY_FUNCTION__
#endif

#define PLMTESK_JOIN_(first, second) PLMTESK_JOIN_EXPANDED_(first, second)
#define PLMTESK_JOIN_EXPANDED_(first, second) first##second

// A step on `channel` named `name`, read until the step ends, like the
// constructor's.
#define PLMTESK_STEP_NAMED(channel, name) PLMTeskTraceStep PLMTESK_JOIN_(plmteskStep, __LINE__)(channel, name)

// A step on `channel` named after the enclosing function. Its variables are
// named after the line, so that steps on other lines of the same scope
// never clash.
#define PLMTESK_STEP(channel) PLMTESK_STEP_ON_LINE_(channel, __LINE__)
#define PLMTESK_STEP_ON_LINE_(channel, line)                                       \
  static constexpr ::plmtesk::step_name::StepName<::plmtesk::step_name::CleanName( \
      PLMTESK_FUNCTION_SIGNATURE, ::plmtesk::step_name::CountedName()) + 1>        \
      PLMTESK_JOIN_(plmteskStepName, line)(PLMTESK_FUNCTION_SIGNATURE);            \
  PLMTeskTraceStep PLMTESK_JOIN_(plmteskStep, line)(channel, PLMTESK_JOIN_(plmteskStepName, line).text)

#endif  // PLMTESK_STEP_MACRO_H_

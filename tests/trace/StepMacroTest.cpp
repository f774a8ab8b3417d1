// PLMTESK_STEP and PLMTESK_STEP_NAMED: the names cut out of the compilers'
// signatures, and the brackets the macros write.
#include <string>
#include <vector>

#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"

namespace orders {

// The macro takes its text from the enclosing function, so the names and namespaces of these
// helpers are part of the expected output below; renaming one means changing its lines there too.
void Place(PLMTeskTrace* trace) { PLMTESK_STEP(trace); }

struct Book {
  void Add(PLMTeskTrace* trace) {
    PLMTESK_STEP(trace);
    // The lambda is called at once, while the step of Add is still open, so its bracket is written
    // one level deeper, as ": orders::Book::Add::<lambda>() {".
    [trace] { PLMTESK_STEP(trace); }();
  }
};

template <typename Item>
struct Store {
  // Template arguments are cut from the name: the call on Store<std::string> is written as
  // "orders::Store::Put() {".
  void Put(PLMTeskTrace* trace, Item) { PLMTESK_STEP(trace); }
};

template <typename Value>
void Show(PLMTeskTrace* trace, Value) {
  PLMTESK_STEP(trace);
}

}  // namespace orders

namespace {

// Two steps must be able to live in one scope, so the macros may not declare clashing variables.
// They are destroyed in reverse order, which closes "Lookup" before "TwoInOneScope".
void TwoInOneScope(PLMTeskTrace* trace) {
  PLMTESK_STEP(trace);
  PLMTESK_STEP_NAMED(trace, "Lookup");
}

// What CleanName gives for `signature`.
std::string NameOf(char const* signature) {
  // CleanName runs twice over the same signature: the first pass only counts, the second writes
  // into a buffer of that size plus one for the terminating zero. For "Free" that is 4 + 1
  // characters, and pop_back then drops the last one. The '?' filling shows up in the comparison
  // if the second pass writes less than the first one counted.
  std::string name(plmtesk::step_name::CleanName(signature, plmtesk::step_name::CountedName()) + 1, '?');
  plmtesk::step_name::CleanName(signature, plmtesk::step_name::WrittenName{&name[0]});
  name.pop_back();
  return name;
}

struct SignatureCase {
  char const* signature;
  char const* name;
};

// The signatures are spelled out as literals, so one build checks the spellings of all three
// compilers. Return types, parameter lists, template arguments, trailing qualifiers and unnamed
// namespaces go, while operator names and destructors stay whole. Each compiler's way of writing a
// lambda ends up as "<lambda>", so a bracket reads the same wherever it was built.
TEST(StepMacro, NamesCutOutOfSignatures) {
  std::vector<SignatureCase> const cases = {
      // GCC's __PRETTY_FUNCTION__
      {"void Free(int, const char*)", "Free"},
      {"void {anonymous}::Hidden()", "Hidden"},
      {"static Orders::Book* Orders::Book::Make()", "Orders::Book::Make"},
      {"int Orders::Book::Size() const", "Orders::Book::Size"},
      {"void Orders::Book::Ref() &&", "Orders::Book::Ref"},
      {"Orders::Book::~Book()", "Orders::Book::~Book"},
      {"std::map<int, std::vector<int> > Orders::Book::Table()", "Orders::Book::Table"},
      {"bool Orders::Book::operator<(const Orders::Book&) const", "Orders::Book::operator<"},
      {"void Orders::Book::operator()()", "Orders::Book::operator()"},
      {"Orders::Book::operator bool() const", "Orders::Book::operator bool"},
      {"U Store<T>::Get() [with U = int; T = std::__cxx11::basic_string<char>]", "Store::Get"},
      {"T Show(T) [with T = double]", "Show"},
      {"Orders::Book::Add(int)::<lambda(auto:1)> [with auto:1 = int]", "Orders::Book::Add::<lambda>"},
      {"Orders::Book::Add(int)::<lambda()>::<lambda()>", "Orders::Book::Add::<lambda>::<lambda>"},
      {"void main()::Local::M()", "main::Local::M"},
      {"void (* Returner())(int)", "Returner"},
      {"decltype(auto) Decl()", "Decl"},
      // Clang's
      {"void (anonymous namespace)::Hidden()", "Hidden"},
      {"Orders::Book &Orders::Book::operator<<(int)", "Orders::Book::operator<<"},
      {"void Store<std::basic_string<char>>::Put(T) [T = std::basic_string<char>]", "Store::Put"},
      {"auto Orders::Book::Add(int)::(anonymous class)::operator()(auto) const [x:auto = int]",
       "Orders::Book::Add::<lambda>"},
      // MSVC's __FUNCTION__
      {"`anonymous-namespace'::Hidden", "Hidden"},
      {"Store<int>::Put", "Store::Put"},
      {"Orders::Book::Add::<lambda_1>::operator ()", "Orders::Book::Add::<lambda>"},
  };
  // The signature is the failure message, because several cases share one expected name, such as
  // "Hidden".
  for (SignatureCase const& c : cases) EXPECT_EQ(NameOf(c.signature), c.name) << c.signature;
}

TEST(StepMacro, BracketsNamedAfterTheirFunctions) {
  TempFile const output("step_macro.trace");
  {
    PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
    orders::Place(&trace);
    orders::Book().Add(&trace);
    orders::Store<std::string>().Put(&trace, "teapot");
    orders::Show(&trace, 2.5);
    TwoInOneScope(&trace);
    // Without a channel the macro writes nothing, so the expected lines end with the closing
    // bracket of TwoInOneScope.
    PLMTESK_STEP(nullptr);  // no step
  }
  std::string const head = "Shown            ";
  // Every ": " after the name column stands for one bracket already open, so only the lambda and
  // "Lookup" lines carry one.
  Lines const expected = {
      Exact(head + "orders::Place() {"),
      Exact(head + "}"),
      Exact(head + "orders::Book::Add() {"),
      Exact(head + ": orders::Book::Add::<lambda>() {"),
      Exact(head + ": }"),
      Exact(head + "}"),
      Exact(head + "orders::Store::Put() {"),
      Exact(head + "}"),
      Exact(head + "orders::Show() {"),
      Exact(head + "}"),
      Exact(head + "TwoInOneScope() {"),
      Exact(head + ": Lookup() {"),
      Exact(head + ": }"),
      Exact(head + "}"),
  };
  EXPECT_TRUE(LinesMatch(output.Read(), expected));
}

}  // namespace

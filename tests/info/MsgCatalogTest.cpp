// Catalog files: format, search order, parameters, refusals, the error texts
// and the once-per-process reading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "CatalogFiles.h"
#include "Environment.h"
#include "KorMsgCatalog.h"

namespace {

using namespace std::string_literals;

// Looks `key` up with `params`; the default text marks "nothing found".
std::string Lookup(char const* catalog, char const* key, std::vector<std::string> const& params = {}) {
  // These strings have to live until BuildMessage returns, since it is handed a pointer to the
  // first of them.
  std::vector<KorUnicodeString> texts;
  for (std::string const& param : params) texts.emplace_back(param.c_str());
  // Without parameters a null pointer goes with the count 0. No error text is asked for here;
  // tests that need it call LastError afterwards on the same thread.
  KorUnicodeString const result = KorMsgCatalog::BuildMessage(
      catalog, key, texts.empty() ? nullptr : texts.data(), static_cast<int>(texts.size()), "<default>", nullptr);
  return result.ConvertToChar();
}

// A newly made KorMsgCatalog gives the error of the calling thread's latest lookup, so no object
// has to be kept between Lookup and LastError. After a successful lookup the text is empty.
std::string LastError() { return KorMsgCatalog().GetError().CastToCharPtr(); }

TEST(MsgCatalog, LinesCommentsAndBlanks) {
  // A line is split at its first '=', so "Equals = a = b" gives the key Equals and the text "a =
  // b". The carriage return of a Windows line end does not become part of the text, and the last
  // line counts without a newline.
  WriteCatalog(kFirstCatalogDir, "Format",
               "\xEF\xBB\xBF# a comment line\n"
               "\n"
               "   \t\n"
               "Plain=plain text\n"
               "  Spaced \t=\t spaced text  \n"
               "  # Indented = comment\n"
               "Crlf = windows line\r\n"
               "Equals = a = b\n"
               "Empty =\n"
               "Twice = first\n"
               "Twice = second\n"
               "Utf8 = caf\xC3\xA9 \xE2\x82\xAC\n"
               "Last = no newline at the end");
  struct Case {
    char const* key;
    char const* text;
  };
  // Of two lines with the same key the first one wins. A key with an empty text gets the default
  // text, just like an absent one. Blanks before the # do not turn a comment into an entry.
  std::vector<Case> const cases = {
      {"Plain", "plain text"},
      {"Spaced", "spaced text  "},  // blanks around '=' only
      {"Crlf", "windows line"},
      {"Equals", "a = b"},
      {"Twice", "first"},
      {"Utf8", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"Last", "no newline at the end"},
      {"# Indented", "<default>"},
      {"Empty", "<default>"},
      {"plain", "<default>"},  // keys match exactly
  };
  for (Case const& c : cases) EXPECT_EQ(Lookup("Format", c.key), c.text) << c.key;
}

TEST(MsgCatalog, Placeholders) {
  WriteCatalog(kFirstCatalogDir, "Placeholders",
               "Two = Order {1} has {2} items\n"
               "Reordered = {2} before {1}, {1} again\n"
               "Missing = {1} and {3} and {0} and {x} and {} and {01} and {1\n"
               "Ten = {10}:{1}\n"
               "Huge = {99999999999999999999}\n");
  EXPECT_EQ(Lookup("Placeholders", "Two", {"1001", "3"}), "Order 1001 has 3 items");
  // With no parameters at all the placeholders stay as they are written.
  EXPECT_EQ(Lookup("Placeholders", "Two"), "Order {1} has {2} items");
  // Placeholders may stand in any order and more than once; the number decides, so a is inserted
  // twice.
  EXPECT_EQ(Lookup("Placeholders", "Reordered", {"a", "b"}), "b before a, a again");
  // With two parameters only {1} and {2} can be filled. {3} and {0} are out of range, {x} and {}
  // hold no number, {01} has a leading zero and the last one is not closed, so all of these stay
  // in the text.
  EXPECT_EQ(Lookup("Placeholders", "Missing", {"A", "B"}), "A and {3} and {0} and {x} and {} and {01} and {1");
  // {10} has to be read as ten, not as {1} with a 0 after it.
  EXPECT_EQ(Lookup("Placeholders", "Ten", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}), "ten:1");
  // The number exceeds even 64 bits; it must not wrap round to a valid position, so the
  // placeholder stays.
  EXPECT_EQ(Lookup("Placeholders", "Huge", {"x"}), "{99999999999999999999}");
  // Inserted texts are not expanded again.
  EXPECT_EQ(Lookup("Placeholders", "Two", {"{2}", "{1}"}), "Order {2} has {1} items");
}

TEST(MsgCatalog, FirstDirectoryFirst) {
  // Both files hold the same key with different texts, so the text returned tells which file was
  // read.
  WriteCatalog(kFirstCatalogDir, "Searched", "Key = from the first directory\n");
  WriteCatalog(kSecondCatalogDir, "Searched", "Key = from the second directory\nOnlySecond = second\n");
  WriteCatalog(kSecondCatalogDir, "SecondOnly", "Key = only in the second directory\n");
  EXPECT_EQ(Lookup("Searched", "Key"), "from the first directory");
  EXPECT_EQ(Lookup("Searched", "OnlySecond"), "<default>");  // one file per catalog
  // A catalog that the first directory lacks is looked for in the next one.
  EXPECT_EQ(Lookup("SecondOnly", "Key"), "only in the second directory");

  // A directory named like the catalog file is not the catalog.
  std::filesystem::create_directories(FilePath(CatalogPath(kFirstCatalogDir, "Shadowed")));
  WriteCatalog(kSecondCatalogDir, "Shadowed", "Key = from the file in the second directory\n");
  EXPECT_EQ(Lookup("Shadowed", "Key"), "from the file in the second directory");
}

TEST(MsgCatalog, ErrorTexts) {
  WriteCatalog(kFirstCatalogDir, "Errors", "Good = fine\nno equals sign here\nBad key = x\n = no key\n");
  std::string const path = CatalogPath(kFirstCatalogDir, "Errors");
  struct Case {
    char const* catalog;
    char const* key;
    std::string error;
  };
  std::vector<Case> const cases = {
      {"Errors", "Good", ""},
      {"Errors", "Other", "Key \"Other\" not found in " + path + " (line 2 is malformed)"},
      {"Errors", "Bad", "Key \"Bad\" not found in " + path + " (line 2 is malformed)"},
      {"NoSuchCatalog", "Key", "Catalog NoSuchCatalog.msgcat not found in KOR_MSGCATALOG_PATH"},
      {"", "Key", "No catalog name given"},
  };
  for (Case const& c : cases) {
    // Filled beforehand, so that the successful lookup is seen to clear it.
    KorString error("stale");
    KorMsgCatalog::BuildMessage(c.catalog, c.key, nullptr, 0, "", &error);
    EXPECT_EQ(error.CastToCharPtr(), c.error) << c.catalog << "/" << c.key;
    // The caller's error argument and the thread's latest error have to carry the same text.
    EXPECT_EQ(LastError(), c.error) << c.catalog << "/" << c.key;
  }
  // This key is present but has nothing after its '=', so its error differs from that of an absent
  // key, though both lookups give the default text.
  WriteCatalog(kFirstCatalogDir, "EmptyText", "Blank = \n");
  EXPECT_EQ(Lookup("EmptyText", "Blank"), "<default>");
  EXPECT_EQ(LastError(), "Key \"Blank\" has an empty text in " + CatalogPath(kFirstCatalogDir, "EmptyText"));
}

// A text that its parameters leave empty is not found either, but the
// catalog's text itself is not empty.
TEST(MsgCatalog, TextMadeEmptyByItsParameters) {
  WriteCatalog(kFirstCatalogDir, "EmptyParameters", "Only = {1}\nTwo = {1}{2}\n");
  std::string const path = CatalogPath(kFirstCatalogDir, "EmptyParameters");
  EXPECT_EQ(Lookup("EmptyParameters", "Only", {""}), "<default>");
  EXPECT_EQ(LastError(), "Key \"Only\" gives an empty text with its parameters in " + path);
  EXPECT_EQ(Lookup("EmptyParameters", "Two", {"", ""}), "<default>");
  EXPECT_EQ(LastError(), "Key \"Two\" gives an empty text with its parameters in " + path);
  // One parameter with a text is enough: an empty one and x give x, and the error of the lookup
  // before is cleared.
  EXPECT_EQ(Lookup("EmptyParameters", "Two", {"", "x"}), "x");
  EXPECT_EQ(LastError(), "");
}

TEST(MsgCatalog, ALineHoldingAZeroByteIsMalformed) {
  WriteCatalog(kFirstCatalogDir, "ZeroByte", "Good = {1}\nHidden = shown\0{1} hidden\n"s);
  // Only the line with the zero byte is refused; the line before it still works.
  EXPECT_EQ(Lookup("ZeroByte", "Good", {"p"}), "p");
  EXPECT_EQ(Lookup("ZeroByte", "Hidden", {"p"}), "<default>");
  EXPECT_EQ(LastError(),
            "Key \"Hidden\" not found in " + CatalogPath(kFirstCatalogDir, "ZeroByte") + " (line 2 is malformed)");
}

TEST(MsgCatalog, NamesThatWouldLeaveTheDirectoriesAreRefused) {
  WriteCatalog(kFirstCatalogDir, "Escape", "Key = inside\n");
  // A catalog one level up from the first directory: "../Escape" would reach it.
  WriteCatalog(kFirstCatalogDir + "/..", "Escape", "Key = outside\n");
  // Now files exist inside, above and below the first directory, so a name that got through would
  // return outside or below instead of the default text.
  WriteCatalog(kFirstCatalogDir + "/sub", "Escape", "Key = below\n");
  // Covers both kinds of slash, an absolute path, a leading dot, the parent directory, a drive
  // prefix, a blank and a letter outside ASCII.
  for (char const* name : {"../Escape", "sub/Escape", "sub\\Escape", "/etc/passwd", ".hidden", "..", "C:Escape",
                           "Esc ape", "Esc\xC3\xA9"}) {
    EXPECT_EQ(Lookup(name, "Key"), "<default>") << name;
    EXPECT_EQ(LastError(), std::string("Catalog name \"") + name + "\" refused: not a plain file name") << name;
  }
  EXPECT_EQ(Lookup("Escape", "Key"), "inside");
  // Dots, hyphens, underscores and digits are accepted within a name; the error then says "not
  // found" and not "refused".
  EXPECT_EQ(Lookup("Esc.ape-1_x", "Key"), "<default>");  // allowed, just absent
  EXPECT_EQ(LastError(), "Catalog Esc.ape-1_x.msgcat not found in KOR_MSGCATALOG_PATH");
}

TEST(MsgCatalog, EachCatalogIsReadOnce) {
  WriteCatalog(kFirstCatalogDir, "ReadOnce", "Key = original\n");
  EXPECT_EQ(Lookup("ReadOnce", "Key"), "original");
  // The changed file goes unnoticed: the first reading keeps answering, with the old text and
  // without the new key.
  WriteCatalog(kFirstCatalogDir, "ReadOnce", "Key = changed\nNew = new\n");
  EXPECT_EQ(Lookup("ReadOnce", "Key"), "original");
  EXPECT_EQ(Lookup("ReadOnce", "New"), "<default>");
  RemoveCatalog(kFirstCatalogDir, "ReadOnce");
  EXPECT_EQ(Lookup("ReadOnce", "Key"), "original");

  // A catalog that was not found stays not found.
  RemoveCatalog(kFirstCatalogDir, "LateCatalog");  // left by an earlier run
  EXPECT_EQ(Lookup("LateCatalog", "Key"), "<default>");
  // For the same reason a test has to write its catalog before the first lookup, and the tests
  // here use catalog names of their own.
  WriteCatalog(kFirstCatalogDir, "LateCatalog", "Key = too late\n");
  EXPECT_EQ(Lookup("LateCatalog", "Key"), "<default>");
}

// A lookup's error is its thread's: another thread's lookup in between does
// not change it.
TEST(MsgCatalog, EachThreadSeesItsOwnLatestError) {
  WriteCatalog(kFirstCatalogDir, "Threads", "Known = known\n");
  std::string const path = CatalogPath(kFirstCatalogDir, "Threads");
  // Ends with success, which leaves this thread an empty error for the last check of the test.
  EXPECT_EQ(Lookup("Threads", "Known"), "known");
  // The two promises fix the order: the first thread looks up, then the second, and only then does
  // the first read its error. With one error text for the whole process it would read the key
  // Second.
  std::promise<void> firstLookedUp;
  std::promise<void> secondLookedUp;
  std::shared_future<void> const firstDone = firstLookedUp.get_future().share();
  std::shared_future<void> const secondDone = secondLookedUp.get_future().share();
  std::string firstError;
  std::string secondError;
  std::thread first([&] {
    Lookup("Threads", "First");
    firstLookedUp.set_value();
    secondDone.wait();
    firstError = LastError();
  });
  std::thread second([&] {
    firstDone.wait();
    Lookup("Threads", "Second");
    secondLookedUp.set_value();
    secondError = LastError();
  });
  first.join();
  second.join();
  EXPECT_EQ(firstError, "Key \"First\" not found in " + path);
  EXPECT_EQ(secondError, "Key \"Second\" not found in " + path);
  // The failed lookups of the other two threads have not touched this thread's empty error.
  EXPECT_EQ(LastError(), "");
}

// Threads that look up catalogs at the same time share the cache safely.
TEST(MsgCatalog, ConcurrentLookups) {
  // Written before any thread starts, since a lookup that came too early would mark the catalog as
  // not found for good.
  WriteCatalog(kFirstCatalogDir, "Shared", "Key = {1}\n");
  constexpr int kThreads = 4;
  constexpr int kLookups = 50;
  // Each thread writes to its own element, and the vector is not resized while they run, so no
  // lock is needed. The elements are checked after the joins.
  std::vector<std::string> failures(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Captures t by value, because the loop goes on changing it while the thread runs.
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < kLookups; ++i) {
        // Each absent name is new to the process, while all threads ask for the same Shared
        // catalog. The parameter differs in each lookup as well, from 0 up to 3 * 50 + 49 = 199,
        // so a text or an error mixed up between threads would show.
        std::string const absent = "Absent_" + std::to_string(t) + "_" + std::to_string(i);
        std::string const parameter = std::to_string(t * kLookups + i);
        bool const good = Lookup(absent.c_str(), "Key") == "<default>" &&
                          LastError() == "Catalog " + absent + ".msgcat not found in KOR_MSGCATALOG_PATH" &&
                          Lookup("Shared", "Key", {parameter}) == parameter && LastError().empty();
        // Keeps the first failure only; its name holds the thread and the round.
        if (!good && failures[t].empty()) failures[t] = absent;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], "") << "thread " << t;
}

TEST(MsgCatalog, ParameterCountBelowOneMeansNone) {
  WriteCatalog(kFirstCatalogDir, "Counts", "Key = {1}\n");
  KorUnicodeString const parameter("p");
  EXPECT_STREQ(KorMsgCatalog::BuildMessage("Counts", "Key", &parameter, -1, "", nullptr).ConvertToChar(), "{1}");
  // A null pointer counts as no parameters even when the count says 3, so the placeholder stays.
  EXPECT_STREQ(KorMsgCatalog::BuildMessage("Counts", "Key", nullptr, 3, "", nullptr).ConvertToChar(), "{1}");
  EXPECT_STREQ(KorMsgCatalog::BuildMessage("Counts", "Key", &parameter, 1, "", nullptr).ConvertToChar(), "p");
}

// Directories named outside ASCII, and outside any ANSI code page, are
// searched; so are, on Windows, directories in the long-path form \\?\C:\...,
// which takes no "/".
TEST(MsgCatalog, DirectoriesOfAnyNameAndForm) {
  std::vector<std::string> directories = {kFirstCatalogDir + "/cat\xE6\x97\xA5\xE6\x9C\xAC",
                                          kFirstCatalogDir + "/r\xC3\xA9p\xC3\xB6rt"};
#if defined(_WIN32)
  directories.push_back("\\\\?\\" + std::filesystem::absolute(FilePath(kFirstCatalogDir + "/long")).u8string());
#endif
  // The suite's other tests search the directories that CMake set.
  struct Restored {
    // Read before the loop changes the variable; the destructor puts it back however the test
    // ends.
    std::string const path = std::getenv("KOR_MSGCATALOG_PATH");
    ~Restored() { SetEnvVariable("KOR_MSGCATALOG_PATH", path); }
  } const restored;
  int number = 0;
  for (std::string const& directory : directories) {
    // A name of its own for each directory keeps a lookup from being answered by an earlier
    // reading.
    std::string const name = "Directory" + std::to_string(++number);
    WriteCatalog(directory, name, "Key = found in " + name + "\n");
    // Setting the variable between two lookups is enough: the next catalog not yet read is
    // searched in the new directory.
    SetEnvVariable("KOR_MSGCATALOG_PATH", directory);
    EXPECT_EQ(Lookup(name.c_str(), "Key"), "found in " + name) << directory;
    EXPECT_EQ(LastError(), "") << directory;
  }
}

}  // namespace

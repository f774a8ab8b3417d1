// The message of an info: its own text, the catalog's text, or the fallback
// text, kept once composed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogFiles.h"
#include "PLMTeskInfo.h"
#include "StoredMessage.h"

namespace {

// Checks which text GetMessage returns: the info's own text first, then the catalog's text with
// the streamed parameters put in, and otherwise a fallback made of the lookup error, the catalog
// name, the key and the parameters. The tests fill infos with Init or a constructor and read the
// result through MessageOf. StoredMessage reads the message field without composing anything, so
// it shows whether a text has been kept.
std::string MessageOf(PLMTeskInfo& info) { return info.GetMessage().ConvertToChar(); }

class InfoMessage : public testing::Test {
 protected:
  // Has to run before the first lookup of InfoMessages: a catalog that was once not found stays
  // not found for the rest of the process.
  static void SetUpTestSuite() {
    WriteCatalog(kFirstCatalogDir, "InfoMessages",
                 "Refused = Order {1} refused: {2} of {3} left\n"
                 "Plain = Nothing to insert\n");
  }
};

TEST_F(InfoMessage, OwnTextIsReturnedAsItIs) {
  PLMTeskInfo byInit;
  byInit.Init(KorUnicodeString("ready text"), E_FAIL, "f.cpp", 1);
  byInit << "ignored";
  EXPECT_EQ(MessageOf(byInit), "ready text");

  PLMTeskInfo full(0, 0, 0, "", "full text", "InfoMessages", "Plain", KorListValKorUnicodeString());
  EXPECT_EQ(MessageOf(full), "full text");  // the catalog is not consulted
}

TEST_F(InfoMessage, CatalogTextWithParameters) {
  PLMTeskInfo info;
  info.Init("InfoMessages", "Refused", E_FAIL, "f.cpp", 1);
  // Parameters count from 1 in the order they are streamed, so 1001 fills {1}, teapot {2} and 7
  // {3}.
  info << 1001L << "teapot" << 7;
  EXPECT_EQ(MessageOf(info), "Order 1001 refused: teapot of 7 left");

  PLMTeskInfo plain;
  plain.Init("InfoMessages", "Plain", E_FAIL, nullptr, 0);
  EXPECT_EQ(MessageOf(plain), "Nothing to insert");
}

TEST_F(InfoMessage, FallbackTexts) {
  std::string const missing = "Catalog Alpha.msgcat not found in KOR_MSGCATALOG_PATH";
  std::string const missingKey = "Key \"Beta\" not found in " + CatalogPath(kFirstCatalogDir, "InfoMessages");
  struct Case {
    char const* catalog;
    char const* key;
    std::vector<char const*> params;
    std::string message;
  };
  // The Params part appears only with at least one parameter, and an empty one keeps its place: a,
  // an empty text and b give {a,,b}.
  std::vector<Case> const cases = {
      {"Alpha", "Beta", {}, missing + " - File=Alpha, Tag=Beta"},
      {"Alpha", "Beta", {"1", "x", "2.5"}, missing + " - File=Alpha, Tag=Beta, Params={1,x,2.5}"},
      {"Alpha", "Beta", {"a", "", "b"}, missing + " - File=Alpha, Tag=Beta, Params={a,,b}"},
      {"Alpha", "Beta", {"p"}, missing + " - File=Alpha, Tag=Beta, Params={p}"},
      {nullptr, nullptr, {}, "No catalog name given - File=, Tag="},
      {"InfoMessages", "Beta", {}, missingKey + " - File=InfoMessages, Tag=Beta"},
  };
  for (Case const& c : cases) {
    PLMTeskInfo info;
    info.Init(c.catalog, c.key, E_FAIL, nullptr, 0);
    for (char const* param : c.params) info << param;
    EXPECT_EQ(MessageOf(info), c.message);
  }
}

TEST_F(InfoMessage, TheMessageIsKept) {
  PLMTeskInfo info;
  info.Init("KeptCatalog", "Key", E_FAIL, nullptr, 0);
  // Copied while the message field is still empty, so this copy has to compose the same text by
  // itself later.
  PLMTeskInfo before(info);
  std::string const first = MessageOf(info);
  EXPECT_EQ(first, "Catalog KeptCatalog.msgcat not found in KOR_MSGCATALOG_PATH - File=KeptCatalog, Tag=Key");
  EXPECT_EQ(StoredMessage(info), first);

  // Neither a new parameter nor a later lookup error changes it.
  info << "late";
  PLMTeskInfo other;
  other.Init("InfoMessages", "Missing", E_FAIL, nullptr, 0);
  other.GetMessage();
  EXPECT_EQ(MessageOf(info), first);

  PLMTeskInfo after(info);
  EXPECT_EQ(StoredMessage(after), first);
  EXPECT_EQ(StoredMessage(before), "");
  EXPECT_EQ(MessageOf(before), first);
}

}  // namespace

// Publication of infos as the last error, and the library's error class as
// a reader of KorError sees it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "KorError.h"
#include "KorMetaClass.h"
#include "LastError.h"
#include "PLMTeskInfo.h"

namespace {

// An error without parameters gives a null array, but its count is 0, so the loop never touches
// the array.
std::vector<std::string> Parameters(KorError* error) {
  std::vector<std::string> texts;
  for (int i = 0; i < error->GetNLSParameterCount(); ++i) {
    texts.push_back(error->GetNLSParameters()[i].ConvertToChar());
  }
  return texts;
}

TEST(InfoLastError, PublishesKeyCatalogParametersSourceAndResult) {
  PLMTeskInfo info;
  info.Init("OrderService", "OutOfStock", E_INVALIDARG, "orders.cpp", 42);
  // Both kinds of value end up as texts: the number 3 is read back as "3".
  info << "teapot" << 3;
  ASSERT_EQ(info.SetLastError(), S_OK);
  LastError last;
  ASSERT_NE(last.get(), nullptr);
  EXPECT_STREQ(last->IsA(), "PLMTeskKorError");
  EXPECT_EQ(last->GetId(), 0u);
  EXPECT_STREQ(last->GetMsgId(), "OutOfStock");
  EXPECT_STREQ(last->GetMsgCatalog(), "OrderService");
  EXPECT_EQ(Parameters(last.get()), (std::vector<std::string>{"teapot", "3"}));
  EXPECT_STREQ(last->GetSourceFileName(), "orders.cpp");
  EXPECT_EQ(last->GetSourceLineNumber(), 42);
  EXPECT_EQ(last->GetReturnCode(), E_INVALIDARG);
  EXPECT_STREQ(info.GetKey().ConvertToChar(), "OutOfStock");  // the record is unchanged
}

TEST(InfoLastError, SourceOnlyWithAFile) {
  PLMTeskInfo noFile;
  noFile.Init("Catalog", "Key", E_FAIL, nullptr, 42);
  ASSERT_EQ(noFile.SetLastError(), S_OK);
  {
    LastError last;
    EXPECT_STREQ(last->GetSourceFileName(), "");
    EXPECT_EQ(last->GetSourceLineNumber(), 0);
    EXPECT_EQ(last->GetNLSParameterCount(), 0);
    EXPECT_EQ(last->GetNLSParameters(), nullptr);
  }
  PLMTeskInfo lineZero;
  lineZero.Init("Catalog", "Key", S_OK, "file.cpp", 0);
  ASSERT_EQ(lineZero.SetLastError(), S_OK);
  LastError last;
  EXPECT_STREQ(last->GetSourceFileName(), "file.cpp");
  EXPECT_EQ(last->GetSourceLineNumber(), 0);
  EXPECT_EQ(last->GetReturnCode(), S_OK);
}

// Publication needs both a catalog and a key. A record with only a text, or with either of the two
// missing, is refused with E_FAIL, and the error published before stays in the slot.
TEST(InfoLastError, RefusedRecordsLeaveTheSlotAlone) {
  PLMTeskInfo published;
  published.Init("Catalog", "Kept", E_FAIL, nullptr, 0);
  ASSERT_EQ(published.SetLastError(), S_OK);

  PLMTeskInfo textOnly;
  textOnly.Init(KorUnicodeString("a text"), E_FAIL, nullptr, 0);
  PLMTeskInfo noCatalog;
  noCatalog.Init(nullptr, "Key", E_FAIL, nullptr, 0);
  PLMTeskInfo noKey;
  noKey.Init("Catalog", nullptr, E_FAIL, nullptr, 0);
  for (PLMTeskInfo* info : {&textOnly, &noCatalog, &noKey}) EXPECT_EQ(info->SetLastError(), E_FAIL);
  LastError last;
  EXPECT_STREQ(last->GetMsgId(), "Kept");
}

TEST(InfoLastError, OnlyTheSlotHoldsThePublishedError) {
  PLMTeskInfo first;
  first.Init("Catalog", "First", E_FAIL, nullptr, 0);
  ASSERT_EQ(first.SetLastError(), S_OK);
  KorError* firstError = KorError::GetLastError();
  ASSERT_NE(firstError, nullptr);
  // Release returns the count that is left, so this pair reads the count without changing it: 2
  // rises to 3 and falls back to 2. One of the two is the reference that GetLastError handed to
  // the caller.
  firstError->AddRef();
  EXPECT_EQ(firstError->Release(), 2u);  // the slot's and ours

  PLMTeskInfo second;
  second.Init("Catalog", "Second", E_FAIL, nullptr, 0);
  ASSERT_EQ(second.SetLastError(), S_OK);
  // Publishing the second error took the count from 2 to 1, and this call takes it to 0. From here
  // on firstError may be compared but not dereferenced.
  EXPECT_EQ(firstError->Release(), 0u);  // the slot let go of it: ours was the last
  LastError last;
  EXPECT_STREQ(last->GetMsgId(), "Second");
  // The first error was still alive when the second was created, so the two addresses cannot
  // coincide by reuse of memory.
  EXPECT_NE(last.get(), firstError);
}

TEST(InfoLastError, MetaObjectAndClassIdentity) {
  PLMTeskInfo info;
  info.Init("Catalog", "Key", E_FAIL, nullptr, 0);
  ASSERT_EQ(info.SetLastError(), S_OK);
  LastError last;
  KorMetaClass* meta = last->GetMetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetName(), "PLMTeskKorError");
  EXPECT_EQ(meta->GetTypeOfClass(), 1);
  // The base is checked by identity: it must be the very meta object that KorError itself gives
  // out.
  EXPECT_EQ(meta->GetBaseMetaObject(), KorError::MetaObject());
  EXPECT_STREQ(meta->GetFurtherClassName(), "KorNull");
  EXPECT_STREQ(meta->GetFrameworkName(), "PLMTeskBaseInterfaces");
  EXPECT_EQ(meta->GetObjectSize(), static_cast<long>(sizeof(KorError)));  // no data of its own
  // The lookup by name must find the object that the error returns, not a second one for the same
  // class.
  EXPECT_EQ(fct_RetrieveMetaObject("PLMTeskKorError", KorInterfaceClass, nullptr, "", "", 0), meta);

  EXPECT_EQ(last->IsAKindOf("PLMTeskKorError"), 1);
  EXPECT_EQ(last->IsAKindOf("KorError"), 1);
  EXPECT_EQ(last->IsAKindOf("KorBaseUnknown"), 1);
  // "KorNull" is the further class name in the meta object, but it does not count as a base. An
  // unknown name and a null name give 0 as well.
  EXPECT_EQ(last->IsAKindOf("KorNull"), 0);
  EXPECT_EQ(last->IsAKindOf("Other"), 0);
  EXPECT_EQ(last->IsAKindOf(nullptr), 0);

  PLMTeskInfo another;
  another.Init("Catalog", "Other", E_FAIL, nullptr, 0);
  ASSERT_EQ(another.SetLastError(), S_OK);
  LastError next;
  // Both lines compare pointers, IsA included: two errors of the class share one meta object and
  // one name string.
  EXPECT_EQ(next->GetMetaObject(), meta);
  EXPECT_EQ(next->IsA(), last->IsA());
}

TEST(InfoLastError, ErrorTableReportsOneOfItsTwoRows) {
  PLMTeskInfo info;
  info.Init("Catalog", "Key", E_FAIL, nullptr, 0);
  ASSERT_EQ(info.SetLastError(), S_OK);
  LastError last;
  // The start values -1 and null make a call that sets nothing fail the assertions below.
  int count = -1;
  KorErrorTableEntry const* table = nullptr;
  last->GetErrorTable(count, table);
  ASSERT_EQ(count, 1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[0].code, E_FAIL);
  EXPECT_STREQ(table[0].symbol, "E_FAIL");
  EXPECT_STREQ(table[0].text, "TBD");
  EXPECT_EQ(table[0].category, 1);
  EXPECT_EQ(table[0].level, 255);
  EXPECT_EQ(table[0].reserved[0], nullptr);
  EXPECT_EQ(table[0].reserved[1], nullptr);
  // The uncounted second row follows in the same array.
  EXPECT_EQ(table[1].code, 0);
  EXPECT_EQ(table[1].symbol, nullptr);
  EXPECT_STREQ(table[1].text, "TBD");
  EXPECT_EQ(table[1].category, 1);
  EXPECT_EQ(table[1].level, 255);

  int again = 0;
  KorErrorTableEntry const* sameTable = nullptr;
  last->GetErrorTable(again, sameTable);
  EXPECT_EQ(again, 1);
  // A second call must give the same address, so the table is not built anew for each call.
  EXPECT_EQ(sameTable, table);
}

// A clone carries over key, catalog, parameters, source and result, yet is an object of its own.
// The caller owns it and has to release it.
TEST(InfoLastError, CloneCopies) {
  PLMTeskInfo info;
  info.Init("Catalog", "Cloned", E_INVALIDARG, "c.cpp", 5);
  info << "a" << "b";
  ASSERT_EQ(info.SetLastError(), S_OK);
  LastError last;
  KorError* clone = last->Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, last.get());
  EXPECT_STREQ(clone->IsA(), "PLMTeskKorError");
  EXPECT_STREQ(clone->GetMsgId(), "Cloned");
  EXPECT_STREQ(clone->GetMsgCatalog(), "Catalog");
  EXPECT_EQ(Parameters(clone), (std::vector<std::string>{"a", "b"}));
  // Compares the addresses of the arrays: equal texts are not enough, the clone must hold its own
  // copies.
  EXPECT_NE(clone->GetNLSParameters(), last->GetNLSParameters());
  EXPECT_STREQ(clone->GetSourceFileName(), "c.cpp");
  EXPECT_EQ(clone->GetSourceLineNumber(), 5);
  EXPECT_EQ(clone->GetReturnCode(), E_INVALIDARG);
  // The clone starts with the caller's reference alone, so one Release ends it; cloning does not
  // put it into the slot.
  EXPECT_EQ(clone->Release(), 0u);
}

// The slot also takes a plain KorError, not just one made from an info. A non-null argument is
// refused with E_INVALIDARG and leaves the slot as it was.
TEST(LastErrorSlot, ReservedArgumentMustBeNull) {
  KorError* error = new KorError(7, "Key", "Catalog");
  ASSERT_NE(error, nullptr);
  ASSERT_EQ(error->KorSetLastError(nullptr), S_OK);
  KorError* other = new KorError(8, "Other", "Catalog");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->KorSetLastError(error), E_INVALIDARG);
  {
    LastError last;
    EXPECT_EQ(last.get(), error);
    EXPECT_STREQ(last->IsA(), "KorError");
    // The relation runs one way: PLMTeskKorError is a kind of KorError, but a plain KorError is no
    // PLMTeskKorError.
    EXPECT_EQ(last->IsAKindOf("PLMTeskKorError"), 0);
  }
  // The creator keeps its own reference whether the publication was refused or accepted, so both
  // errors are released here.
  other->Release();
  error->Release();
}

// Each thread has a slot of its own, and the slot of a thread that ends lets
// go of its error.
TEST(LastErrorSlot, EachThreadHasItsOwnReleasedWhenTheThreadEnds) {
  KorError* const mine = new KorError(1, "Mine", "Catalog");
  ASSERT_EQ(mine->KorSetLastError(nullptr), S_OK);
  KorError* const workers = new KorError(2, "Worker's", "Catalog");
  // The thread is joined in the same statement, so it has ended, and its slot with it, before the
  // checks that follow. Without the join the count read below could still include the slot's
  // reference.
  std::thread([workers] {
    // This thread's slot starts empty although the creating thread has already published `mine`.
    EXPECT_EQ(LastError().get(), nullptr);
    EXPECT_EQ(workers->KorSetLastError(nullptr), S_OK);
    EXPECT_EQ(LastError().get(), workers);
  }).join();
  // The worker's publication must not have replaced the error in this thread's slot.
  EXPECT_EQ(LastError().get(), mine);
  EXPECT_EQ(workers->Release(), 0u);  // ours was the last reference
  mine->Release();
}

}  // namespace

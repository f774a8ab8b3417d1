// A make-believe order service, traced on two channels. Run it with
//   KOR_TRACE=Orders,Stock ./plmtesk_demo
// to see the channels' lines and the function brackets; add YAL_PCS=YES for
// the counter blocks' lines and table, KOR_PCS_EVENTS=FILE for a timeline,
// ZUX_TRACE_REPORT=FILE ZUX_TRACE_TIME=1 for a report file with coverage
// lines and a profiling summary. With TeskInfo in KOR_TRACE and
// KOR_MSGCATALOG_PATH=examples/catalogs, the refused order shows its info
// pushed on the info stack, with a stack dump.
#include <cstdio>
#include <string>
#include <vector>

#include "KorError.h"
#include "PLMTeskInfo.h"
#include "PLMTeskPCS.h"
#include "PLMTeskTrace.h"

namespace {

PLMTeskTrace orders("Orders", "OrderService", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
PLMTeskTrace stock("Stock", "StockService", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);

int Reserve(std::string const& item, int quantity) {
  PLMTeskTraceStep step(&stock, "Reserve");
  PLMTeskPCS timing(1, "Stock", "Reserve", 0);  // timed, with an event
  timing.addField("item", item.c_str());
  stock << "reserving " << quantity << " x " << item << endl;
  int const available = 7;
  stock.printf("available %d, left after reservation %d\n", available, available - quantity);
  stock << PLMTeskTrace_returns << available - quantity << endl;
  return available - quantity;
}

// A refused order becomes an info: pushed on the info stack, written on the
// channel and published as the last error.
void RefuseOrder(long orderId, std::string const& item, int quantity, int available) {
  PLMTeskInfo info;
  info.Init("OrderService", "OutOfStock", E_FAIL, __FILE__, __LINE__);
  info << orderId << item << quantity << available;
  info.Push();
  orders << info << endl;
  info.SetLastError();
}

void PlaceOrder(long orderId, std::string const& item, int quantity) {
  PLMTeskTraceStep step(&orders, "PlaceOrder");
  PLMTeskPCS timing("PlaceOrder", 0);
  orders << "order " << orderId << " at " << static_cast<void const*>(item.data()) << endl;
  int const left = Reserve(item, quantity);
  if (left < 0) {
    RefuseOrder(orderId, item, quantity, left + quantity);
    return;
  }
  orders << "price " << 19.99 * quantity << ", stock left " << left << endl;
}

struct Order {
  long id;
  std::string item;
  int quantity;
};

}  // namespace

int main() {
  std::printf("PLMTeskBasTrace demo: an order service\n");
  PLMTeskPCS timing("demo", 0);
  std::vector<Order> const book = {{1001, "teapot", 2}, {1002, "kettle", 1}, {1003, "samovar", 9}};
  for (Order const& order : book) PlaceOrder(order.id, order.item, order.quantity);
  orders << book.size() << " orders handled" << endl;
  KorError* last = KorError::GetLastError();
  if (last != nullptr) {
    std::printf("last error: %s in catalog %s\n", last->GetMsgId(), last->GetMsgCatalog());
    last->Release();
  }
  return 0;
}

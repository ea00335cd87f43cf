#include "app/app.h"

#include "ledger/bill_log.h"

namespace bk {

Text billLogPath(const App& app) { return app.runDirectory + "\\账单.txt"; }

std::unique_ptr<BillLogWriter> makeBillLogWriter(App& app) {
    Ui& ui = app.ui;
    return std::make_unique<BillLogWriter>(app.fs, billLogPath(app), [&ui] {
        ui.postToGui([&ui] { ui.showMessage("账单保存失败！"); });
    });
}

}  // namespace bk

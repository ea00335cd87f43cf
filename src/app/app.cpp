/*
 * Builds the bill log's path and the data folder's path from the run directory, and makes the
 * bill-log writer, whose failure callback posts the failed-save message to the GUI thread.
 */
#include "app/app.h"

#include "app/messages.h"
#include "ledger/bill_log.h"

namespace bk {

Text billLogPath(const App& app) { return app.runDirectory + "\\账单.txt"; }

Text dataDirectoryOf(const Text& runDirectory) { return runDirectory + "/shuju"; }

std::unique_ptr<BillLogWriter> makeBillLogWriter(App& app) {
    Ui& ui = app.ui;
    return std::make_unique<BillLogWriter>(
        app.fs, billLogPath(app),
        [&ui] { ui.postToGui([&ui] { ui.showMessage(kMessageBillLogFailed); }); },
        dataDirectoryOf(app.runDirectory));
}

}  // namespace bk

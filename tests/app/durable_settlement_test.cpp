// A settlement writes two files: the players' records in today's ledger and an entry in the
// bill log (by a worker, after the ledger). A crash anywhere in between must leave the two
// agreeing once the program has started again: the entry is in the log exactly when the
// settlement is in the ledger, and no temporary or pending file is left behind.
#include <gtest/gtest.h>

#include "app/session.h"
#include "ledger/bill_log.h"
#include "ledger/ledger_file.h"
#include "shell/headless/headless_ui.h"
#include "support/crashing_disk.h"

namespace bk {
namespace {

// The program as it starts: its bill-log writer (which finishes what a crash left), then
// MainWindow.
struct Start {
    explicit Start(CrashingDisk& disk)
        : random(makeRandomSource(1)),
          session(ui, clock, *random, disk, "run"),
          app(session.app()),
          log(session.billLog()) {
        ui.createMainWindow();
    }
    HeadlessUi ui;
    FixedClock clock{DateTime{2016, 2, 28, 12, 0, 0}};
    std::unique_ptr<RandomSource> random;
    Session session;
    App& app;
    BillLogWriter* log;
};

const Text kLedgerPath = "run/shuju/2016年2月28日";
const Text kLogPath = "run\\账单.txt";

int occurrences(const Text& text, const Text& part) {
    int n = 0;
    for (auto at = text.find(part); at != Text::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(DurableSettlement, ACrashAnywhereLeavesLedgerAndBillLogAgreeing) {
    const Text before = newRecordText("甲", "100") + newRecordText("乙", "50");
    for (Ctl button : {Ctl::CalculateButton, Ctl::SingleCalculateButton}) {
        // Every point at which the first run can die, until one where the settlement is done
        // before it.
        bool died = true;
        int changes = 0;
        for (; died; ++changes) {
            SCOPED_TRACE(testing::Message() << (button == Ctl::CalculateButton ? "all" : "one")
                                            << " bills, dying after " << changes << " changes");
            CrashingDisk disk;
            disk.files[kLedgerPath] = before;
            disk.files[kLogPath] = "earlier entries";
            {
                Start first(disk);
                for (const char* name : {"甲", "乙"}) {
                    first.ui.setText(Ctl::PlayerNameEdit, name);
                    first.ui.setText(Ctl::DepositEdit, "1");  // his record's counts
                    first.ui.setText(Ctl::BetContentEdit, "大10");
                    first.ui.userClick(Ctl::AddButton);
                }
                ASSERT_EQ(first.ui.rowCount(Ctl::BillsList), 2);
                const Ctl boxes[5] = {Ctl::DigitBox1, Ctl::DigitBox2, Ctl::DigitBox3,
                                      Ctl::DigitBox4, Ctl::DigitBox5};
                for (int i = 0; i < 5; ++i) first.ui.setText(boxes[i], Text(1, "38085"[i]));
                first.ui.userSelectRow(Ctl::BillsList, 0);
                disk.dieAfter(changes);
                first.ui.userClick(button);
                first.log->drain();
                died = disk.died();
            }
            disk.dieAfter(-1);
            {
                Start second(disk);
                second.log->drain();
            }

            const Text& ledger = disk.files[kLedgerPath];
            const Text& log = disk.files[kLogPath];
            // The ledger is as it was, or settled whole (甲 wins 19 on 10, 乙 too with all bills).
            const bool settled = ledger != before;
            if (settled) {
                EXPECT_NE(ledger.find("总余额：109】"), Text::npos);
                EXPECT_EQ(ledger.find("总余额：59】") != Text::npos,
                          button == Ctl::CalculateButton);
            }
            EXPECT_EQ(occurrences(log, "开奖历史：\r\n"), settled ? 1 : 0);
            EXPECT_EQ(log.substr(log.size() - 15), "earlier entries");
            for (const auto& file : disk.files) {
                EXPECT_EQ(file.first.find(".tmp~"), Text::npos) << file.first;
                EXPECT_EQ(file.first.find(".pending"), Text::npos) << file.first;
            }
            if (!died) {
                EXPECT_TRUE(settled) << "the run that did not die settles";
            }
        }
        // The ledger and the log are each written once at least, in two steps.
        EXPECT_GT(changes, 4);
    }
}

}  // namespace
}  // namespace bk

// A long working day, killed after every single change it makes to the disk in turn, then
// started again with "恢复" answered Yes, and that start killed in turn after each change it
// makes: no open bill that was on screen before the killed handler run is lost, and the lists,
// the ledger and the bill log never come back apart. What comes back is the whole state of the
// day (lists, colours, ResultLog, ledger and bill log) either from just before the killed run
// or from just after it.
#include <gtest/gtest.h>

#include "app/columns.h"
#include "support/crashing_disk.h"
#include "support/working_day.h"

namespace bk {
namespace {

const Text kLedgerPath = "run/shuju/2016年2月28日";
const Text kLogPath = "run\\账单.txt";

struct DayState {
    WorkingLists lists;
    std::optional<Text> ledger, log;
};

bool operator==(const DayState& a, const DayState& b) {
    return a.lists == b.lists && a.ledger == b.ledger && a.log == b.log;
}

std::optional<Text> fileOf(const CrashingDisk& disk, const Text& path) {
    auto it = disk.files.find(path);
    return it == disk.files.end() ? std::nullopt : std::optional<Text>(it->second);
}

DayState stateOf(const StartedProgram& p, const CrashingDisk& disk) {
    p.log->drain();
    return {captureWorkingLists(p.app), fileOf(disk, kLedgerPath), fileOf(disk, kLogPath)};
}

TEST(SafetyNetCrash, KilledAfterAnyChangeTheDayComesBackWhole) {
    const std::vector<Step> steps = workingDay();

    // The day uninterrupted: its state before the first step and after each.
    std::vector<DayState> reference;
    {
        CrashingDisk disk;
        StartedProgram p(disk);
        reference.push_back(stateOf(p, disk));
        for (const Step& step : steps) {
            step(p);
            reference.push_back(stateOf(p, disk));
        }
        // The day is a real one: bills came and went, and it ends with an open bill.
        ASSERT_EQ(p.ui.rowCount(Ctl::BillsList), 0);
        ASSERT_GT(reference[steps.size() - 1].lists.bills.size(), 0u);
    }

    int deaths = 0, recoveries = 0;
    for (int changes = 0;; ++changes) {
        CrashingDisk disk;
        std::size_t killed = steps.size();
        {
            StartedProgram p(disk);
            disk.dieAfter(changes);
            for (std::size_t k = 0; k < steps.size() && killed == steps.size(); ++k) {
                steps[k](p);
                if (disk.died()) killed = k;
            }
        }
        if (killed == steps.size()) break;  // the whole day got through before the death
        ++deaths;
        // The start that recovers is killed in turn after each change it makes, until one
        // gets through; the next start then finds whatever it left.
        const std::map<Text, Text> left = disk.files;
        for (int recovery = 0;; ++recovery) {
            SCOPED_TRACE(testing::Message() << "killed after " << changes << " changes, in step "
                                            << killed + 1 << ", its recovery after " << recovery);
            CrashingDisk again;
            again.files = left;
            {
                again.dieAfter(recovery);
                StartedProgram start(again);
                start.answerStart(true);
                start.log->drain();
            }
            const bool recoveryDied = again.died();
            again.dieAfter(-1);
            StartedProgram last(again);
            last.answerStart(true);
            const DayState back = stateOf(last, again);
            EXPECT_TRUE(back == reference[killed] || back == reference[killed + 1]);
            for (const auto& file : again.files) {
                EXPECT_EQ(file.first.find(".tmp~"), Text::npos) << file.first;
                EXPECT_EQ(file.first.find(".pending"), Text::npos) << file.first;
                EXPECT_EQ(file.first.find("备份"), Text::npos) << file.first;
            }
            ++recoveries;
            if (!recoveryDied) break;
        }
    }
    // Every step writes something; most write several files in two steps each.
    EXPECT_GT(deaths, 3 * static_cast<int>(steps.size()));
    EXPECT_GT(recoveries, 2 * deaths);
}

}  // namespace
}  // namespace bk

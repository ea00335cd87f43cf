// A long working day, killed after every single change it makes to the disk in turn, then
// started again with "恢复" answered Yes: no open bill that was on screen before the killed
// handler run is lost, and the lists never come back apart from the ledger. What comes back
// is the whole state of the day (lists, colours, ResultLog and ledger) either from just before
// the killed run or from just after it.
#include <gtest/gtest.h>

#include "app/columns.h"
#include "support/crashing_disk.h"
#include "support/working_day.h"

namespace bk {
namespace {

const Text kLedgerPath = "run/shuju/2016年2月28日";

struct DayState {
    WorkingLists lists;
    std::optional<Text> ledger;
};

bool operator==(const DayState& a, const DayState& b) {
    return a.lists == b.lists && a.ledger == b.ledger;
}

DayState stateOf(const StartedProgram& p, const CrashingDisk& disk) {
    DayState s{captureWorkingLists(p.app), std::nullopt};
    auto it = disk.files.find(kLedgerPath);
    if (it != disk.files.end()) s.ledger = it->second;
    return s;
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

    int deaths = 0;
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
        SCOPED_TRACE(testing::Message()
                     << "killed after " << changes << " changes, in step " << killed + 1);
        disk.dieAfter(-1);
        StartedProgram again(disk);
        again.answerStart(true);
        again.log->drain();
        const DayState back = stateOf(again, disk);
        EXPECT_TRUE(back == reference[killed] || back == reference[killed + 1]);
        for (const auto& file : disk.files) {
            EXPECT_EQ(file.first.find(".tmp~"), Text::npos) << file.first;
            EXPECT_EQ(file.first.find(".pending"), Text::npos) << file.first;
        }
    }
    // Every step writes something; most write several files in two steps each.
    EXPECT_GT(deaths, 3 * static_cast<int>(steps.size()));
}

}  // namespace
}  // namespace bk

// The ledger operations copy no more than a few times the text they are given, whatever the
// text holds: a file of repeated labels once made settling one bill copy, for every label, the
// text up to the next "】" (gigabytes for half a megabyte). The bytes allocated stand in for
// the work done; they do not depend on the machine. Times are measured in bench/.
#include <gtest/gtest.h>

#include "allocations.h"
#include "ledger/ledger_batch.h"
#include "ledger/ledger_file.h"

namespace bk {
namespace {

const DateTime kNoon{2016, 2, 28, 12, 0, 0};
const Text kBoxes[5] = {"3", "8", "0", "8", "5"};

Text repeated(const Text& part, std::size_t size) {
    Text out;
    while (out.size() < size) out += part;
    return out;
}

struct Shape {
    const char* what;
    Text ledger;
};

// Shapes a damaged or crafted file can take, each followed by one real record so that the
// update has something to find, and an ordinary day of the same size.
std::vector<Shape> shapes(std::size_t size) {
    const Text record = newRecordText("甲", "100");
    Text day;
    for (int i = 0; day.size() < size; ++i) day += newRecordText("玩家" + intToText(i), "1000");
    return {
        {"name labels without a field end", repeated("用户名称：", size) + "】" + record},
        {"record markers", repeated("用户数据", size) + record},
        {"markers and labels", repeated("用户数据：\r\n用户名称：", size) + record},
        {"field ends", repeated("】", size) + record},
        {"one long name", "用户名称：" + Text(size, 'a') + "】" + record},
        {"one long field", record + "加成：" + Text(size, '7') + "】"},
        {"ordinary day", day + record},
    };
}

RecordUpdate settlement(const Text& name) {
    return settlementUpdate(name, "109", 19, 10,
                            settlementEntry(kNoon, "大10", kBoxes, " 大  单  虎", "9"));
}

// A few dozen times the size at most: a piece of a few bytes costs a few list entries. The
// quadratic copying took thousands of times the size of these shapes.
TEST(LinearLedger, EveryShapeCopiesAFewTimesItsSize) {
    for (const Shape& s : shapes(64 * 1024)) {
        SCOPED_TRACE(s.what);
        const std::size_t limit = 64 * s.ledger.size();

        const std::size_t batch = bytesAllocatedBy([&] {
            LedgerBatch b(s.ledger);
            EXPECT_EQ(b.apply(settlement("甲")), UpdateStatus::Updated);
            EXPECT_EQ(b.apply(settlement("乙")), UpdateStatus::NoRecord);
            EXPECT_NE(b.text(), s.ledger);
        });
        EXPECT_LT(batch, limit) << "the batch update of a settlement";

        const std::size_t oneByOne = bytesAllocatedBy([&] {
            EXPECT_TRUE(applyRecordUpdate(s.ledger, settlement("甲")));
            EXPECT_TRUE(applyRecordUpdate(s.ledger, rechargeUpdate("甲", kNoon, "5")));
        });
        EXPECT_LT(oneByOne, limit) << "one record update";

        // What the statistics window and adding a player read.
        const std::size_t reading = bytesAllocatedBy([&] {
            for (const Text& piece : cutRecordPieces(s.ledger, kRecordMarker)) {
                for (const char* label :
                     {kLabelName, kLabelDeposit, kLabelBalance, kLabelGain, kLabelStake})
                    readField(piece, label);
                textAfterLast(piece, "】");
            }
            EXPECT_GE(findRecord(cutRecordPieces(s.ledger, kRecordMarker), "甲"), 0);
        });
        EXPECT_LT(reading, limit) << "reading the records";
    }
}

}  // namespace
}  // namespace bk

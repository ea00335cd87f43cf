// A banker's day as a list of steps: every handler that changes the working lists or the
// ledger, some more than once. It starts on an empty day and ends with every bill settled.
#pragma once

#include <functional>
#include <vector>

#include "support/started_program.h"

namespace bk {

using Step = std::function<void(StartedProgram&)>;

// Every handler that changes the lists or the ledger, some more than once.
inline std::vector<Step> workingDay() {
    auto selectStats = [](StartedProgram& p, int row) {
        p.ui.userSelectRow(Ctl::BillStatsList, row);
    };
    return {
        [](StartedProgram& p) { p.add("甲", "100", "大10 1/5"); },
        [](StartedProgram& p) { p.add("乙", "50", "小5"); },
        [](StartedProgram& p) { p.add("丙", "200", "3/10 二连80/5"); },
        [](StartedProgram& p) { p.recharge(1, "20"); },
        [](StartedProgram& p) { p.ui.setText(Ctl::ResultLog, "早上的记录\r\n"); },
        [](StartedProgram& p) {
            p.draw("38085");
            p.settleOne(1);
        },
        [](StartedProgram& p) { p.add("丁", "80", "单10"); },
        [](StartedProgram& p) { p.settleAll(); },
        [=](StartedProgram& p) {
            selectStats(p, 0);
            p.menu(Ctl::BillStatsList, "点击删除 ");
        },
        [](StartedProgram& p) { p.add("甲", "1", "双20"); },  // restored from his record
        [](StartedProgram& p) { p.add("戊", "30", "龙5"); },
        [](StartedProgram& p) { p.menu(Ctl::BillsList, "全部删除"); },
        [](StartedProgram& p) { p.undo(); },
        [](StartedProgram& p) {
            p.pickBill(1);
            p.ui.setText(Ctl::EditBetBox, "虎5 1/5");
            p.ui.userClick(Ctl::ModifyButton);
        },
        [](StartedProgram& p) {
            p.pickBill(0);
            p.ui.setText(Ctl::WithdrawAmountBox, "10");
            p.ui.userClick(Ctl::WithdrawButton);
        },
        [](StartedProgram& p) {
            p.draw("12347");
            p.settleAll();
        },
        [](StartedProgram& p) { p.undo(); },
        [](StartedProgram& p) { p.settleOne(0); },
        [](StartedProgram& p) { p.add("己", "60", "5/10 大10"); },
        [](StartedProgram& p) { p.menu(Ctl::BillStatsList, "点击全部清空"); },
        [](StartedProgram& p) { p.settleAll(); },
    };
}

}  // namespace bk

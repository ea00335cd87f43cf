#include "app/typed_checks.h"

#include "app/columns.h"
#include "app/messages.h"
#include "base/amount.h"
#include "betting/bet_content.h"
#include "ledger/ledger_file.h"

namespace bk {

const char* newBillRefusal(const Ui& ui, const Text& name, const Text& deposit,
                           const Text& betContent, const Text& separator) {
    if (name.empty() || deposit.empty()) return kMessageIncomplete;
    if (readAmount(deposit, AmountSign::MayBeNegative).status != AmountStatus::Ok)
        return kMessageBadAmount;
    // A text the ledger's layout cannot hold is named as such, the more precise of the two
    // for a bet content that holds one.
    if (breaksRecordField(name) || breaksRecordField(deposit) || breaksLedger(betContent))
        return kMessageIllegalContent;
    if (!betContentUnderstood(betContent, separator)) return kMessageBadBetContent;
    if (findRowAt(ui, BillCol::Name, name) >= 0) return kMessagePlayerExists;
    return nullptr;
}

const char* betContentRefusal(const Text& betContent, const Text& separator) {
    // Not written to the ledger when typed, but a settlement copies it into the record's
    // entry, where a "】" would end the record's fields early.
    if (breaksLedger(betContent)) return kMessageIllegalContent;
    if (!betContentUnderstood(betContent, separator)) return kMessageBadBetContent;
    return nullptr;
}

const char* moneyMoveRefusal(const Text& amountText, double& amount) {
    const Amount read = readAmount(amountText, AmountSign::PositiveOnly);
    if (read.status == AmountStatus::Empty) return kMessageIncomplete;
    // Moving nothing would write an entry that changes nothing.
    if (read.status == AmountStatus::Bad || !greaterThan(read.value, 0)) return kMessageBadAmount;
    amount = read.value;
    return nullptr;
}

}  // namespace bk

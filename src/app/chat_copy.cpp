// 复制账单 and 复制结果: the open bills and the last settlement's results on the clipboard as the
// chat's text, so that they are posted to the group (or pasted into 批量增加 on another day)
// instead of being typed again.
#include "app/chat_lines.h"
#include "app/columns.h"
#include "app/dispatch.h"
#include "app/messages.h"

namespace bk {

namespace {

void copy(App& app, const Text& text) {
    if (!app.ui.setClipboardText(text)) app.ui.showMessage(kMessageCopyFailed);
}

}  // namespace

void onCopyBills(App& app) {
    const Ui& ui = app.ui;
    const int rows = ui.rowCount(Ctl::BillsList);
    // An empty clipboard would only lose what the banker had on it.
    if (rows == 0) {
        app.ui.showMessage(kMessageNoBills);
        return;
    }
    Text text;
    for (int r = 0; r < rows; ++r)
        text += billChatLine(cellAt(ui, r, BillCol::Name), cellAt(ui, r, BillCol::Deposit),
                             cellAt(ui, r, BillCol::BetContent));
    copy(app, text);
}

void onCopyResults(App& app) {
    if (!app.lastResults) {
        app.ui.showMessage(kMessageNoResults);
        return;
    }
    copy(app, *app.lastResults);
}

}  // namespace bk

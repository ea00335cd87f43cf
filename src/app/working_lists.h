// The working lists of MainWindow taken from the controls and put back into them: the safety
// net keeps them on disk (lists_file), and undo puts an earlier value back.
#pragma once

#include "app/lists_file.h"

namespace bk {

struct App;

WorkingLists captureWorkingLists(const App& app);
// Makes the three controls and BillsList's colours exactly what `lists` holds.
void restoreWorkingLists(App& app, const WorkingLists& lists);
// Makes the changes in the controls (through the port, so that they are counted like any
// other); false when the face refused one (a row it could not add).
bool applyListsEdit(App& app, const ListsEdit& edit);

// Whether lists read back from the disk hold only what the program lets in when it is typed,
// so that putting them back cannot bring in what typing would have refused: a bill's name
// (not empty, listed once) and deposit as the ledger's fields take them, a bet content and
// every other cell as the ledger and the bill log take a line of text (no NUL, no broken
// character, no line break, no "】" or record marker), ResultLog's text a whole text.
bool listsPassTypedChecks(const WorkingLists& lists);
// The same for everything an undo step puts back (its lists, DrawSummary, the add fields, the
// ledger's bytes) and its bill-log entry.
bool undoPassesTypedChecks(const UndoRecord& undo);

}  // namespace bk

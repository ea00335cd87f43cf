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

}  // namespace bk

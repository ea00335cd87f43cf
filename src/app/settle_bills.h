// Settling bills: every bill of BillsList at once (CalculateButton) or the selected one
// (SingleCalculateButton). The handlers are declared with the others in app/dispatch.h.
#pragma once

namespace bk {

struct App;

// True when none of DigitBox1 to DigitBox5 is empty.
bool checkDrawComplete(const App& app);

}  // namespace bk

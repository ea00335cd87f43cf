/*
 * Models both windows in memory: one Model per control in controls_, indexed by Ctl, filled from
 * the control map when a window is built and cleared when it goes. User actions first dismiss a
 * popped menu and a dropped-down list. They then check that the control takes input, change its
 * model and report the events a real window would. Port methods are what handlers call, and they
 * read and change the same models. focus_ and the per-window lastFocused_ let activate restore the
 * focus after a modal window or message box. Work from postToGui waits in a mutex-guarded queue
 * until runPosted runs it on the caller's thread.
 */
#include "shell/headless/headless_ui.h"

namespace bk {

namespace {

// Counts characters, not bytes, by stepping over each character's width as charWidthAt gives it; a
// text of one two-byte character and one ASCII byte counts 2.
std::size_t charCount(const Text& text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += charWidthAt(text, i)) ++n;
    return n;
}

// Start of the character that ends at byte offset `end` (end > 0, on a boundary).
std::size_t previousCharStart(const Text& text, std::size_t end) {
    std::size_t start = 0;
    // Scans forward from the start so every step lands on a character boundary; the last start
    // before `end` is kept.
    for (std::size_t i = 0; i < end; i += charWidthAt(text, i)) start = i;
    return start;
}

}  // namespace

// Sized so m(c) can index any Ctl directly; every Model starts with exists false.
HeadlessUi::HeadlessUi() : controls_(kControlCount) {}

// ---------------------------------------------------------------- windows

void HeadlessUi::buildWindow(Window w) {
    // Each control of the window gets a fresh Model: its caption as text, its visibility from
    // CF_Hidden, and its combo items and column widths from the tables. Any earlier text, rows,
    // selection or check state is thrown away.
    for (const ControlInfo& info : controlMap()) {
        if (info.window != w) continue;
        Model fresh;
        fresh.exists = true;
        fresh.text = info.caption;
        fresh.shown = (info.flags & CF_Hidden) == 0;
        fresh.items = comboItems(info.id);
        // A drop-down list with items starts on its first one; an empty one keeps -1.
        if (info.kind == ControlKind::ComboList && !fresh.items.empty()) fresh.combo = 0;
        for (const ListColumn& col : listColumns(info.id)) fresh.widths.push_back(col.width);
        m(info.id) = std::move(fresh);
    }
}

// Every control of the window goes back to a default Model (exists false). Then focus_ and
// dropped_ are cleared if they pointed into it.
void HeadlessUi::destroyWindow(Window w) {
    for (const ControlInfo& info : controlMap())
        if (info.window == w) m(info.id) = Model{};
    if (focus_ != Ctl::None && !m(focus_).exists) focus_ = Ctl::None;
    if (dropped_ != Ctl::None && !m(dropped_).exists) dropped_ = Ctl::None;
    // Forgetting the remembered control makes a later activate of this window pick its first tab
    // stop.
    lastFocused_[static_cast<std::size_t>(w)] = Ctl::None;
}

// The models exist before onWindowCreated, so the handler can fill them; page 0 and no focus are
// set first, so activate picks the first tab stop.
void HeadlessUi::createMainWindow() {
    buildWindow(Window::Main);
    page_ = 0;
    focus_ = Ctl::None;
    if (events()) events()->onWindowCreated(Window::Main);
    // Shown after its creation handler, the window is activated.
    activate(Window::Main);
}

void HeadlessUi::closeMainWindow() {
    // Closing twice does nothing; the closing handler runs while the controls still exist.
    if (!windowOpen(Window::Main)) return;
    if (events()) events()->onWindowClosing(Window::Main);
    popped_.reset();
    destroyWindow(Window::Main);
}

// A window is open exactly while the model of its own window control exists.
bool HeadlessUi::windowOpen(Window w) const { return m(windowControl(w)).exists; }

void HeadlessUi::runModalWindow(Window w) {
    // One modal window at a time, over MainWindow.
    if (w == Window::Main || !windowOpen(Window::Main) || activeWindow() != Window::Main) return;
    BankerWait wait(*this);
    // The modal window takes the focus; MainWindow's control gets it back afterwards, as
    // when a modal dialog closes.
    focus_ = Ctl::None;
    popped_.reset();
    buildWindow(w);
    if (events()) events()->onWindowCreated(w);
    activate(w);
    // Without a modalLoop hook, the window is closed again right after its creation handler.
    if (hooks.modalLoop) hooks.modalLoop();
    // Esc or a handler may have closed it already.
    if (windowOpen(w)) closeModalWindow(w);
}

// Clearing focus_ before activating Main lets activate restore Main's remembered control, with a
// fresh GotFocus.
void HeadlessUi::closeModalWindow(Window w) {
    if (events()) events()->onWindowClosing(w);
    destroyWindow(w);
    focus_ = Ctl::None;
    activate(Window::Main);
}

void HeadlessUi::closeWindow(Window w) {
    // MainWindow is never closed here, and an already closed modal window is left alone.
    if (w != Window::Main && windowOpen(w)) closeModalWindow(w);
}

Window HeadlessUi::activeWindow() const {
    // Stats is checked before Bulk; with neither open, Main is the active window.
    for (Window w : {Window::Stats, Window::Bulk})
        if (windowOpen(w)) return w;
    return Window::Main;
}

void HeadlessUi::activate(Window w) {
    // canHoldFocus screens the remembered control, so one since hidden or disabled is passed over.
    // If no control qualifies, the focus is left as it was.
    if (!windowOpen(w)) return;
    const Ctl last = lastFocused_[static_cast<std::size_t>(w)];
    Ctl to = canHoldFocus(last) ? last : Ctl::None;
    if (to == Ctl::None) {
        to = nextTabStop(
            w, Ctl::None, false, [this](Ctl c) { return canHoldFocus(c); },
            [this](Ctl c) { return isVisible(c); });
    }
    if (to != Ctl::None) setFocus(to);
}

// ---------------------------------------------------------------- helpers

bool HeadlessUi::isEdit(Ctl c) const { return controlInfo(c).kind == ControlKind::Edit; }

bool HeadlessUi::canHoldFocus(Ctl c) const {
    // Needs a control kind that takes focus at all and one that takes input right now.
    return c != Ctl::None && takesFocus(c) && takesInput(c);
}

bool HeadlessUi::takesInput(Ctl c) const {
    // Visibility comes first, then the disabled flag; Main's controls are shut off while Stats or
    // Bulk is open, which is how modality is kept.
    if (c == Ctl::None || !isVisible(c)) return false;
    const ControlInfo& info = controlInfo(c);
    if (info.flags & CF_Disabled) return false;
    // While a modal window is open, MainWindow is disabled.
    if (info.window == Window::Main && activeWindow() != Window::Main) return false;
    return true;
}

void HeadlessUi::dropFocusIfHidden() {
    // A control that is hidden while it has the focus hands it to its parent, which is
    // never one of the controls handlers care about.
    if (focus_ != Ctl::None && !isVisible(focus_)) focus_ = Ctl::None;
}

void HeadlessUi::replaceSelection(Ctl edit, const Text& with) {
    // The two ends may be in either order. For "abcd" with selStart 3, selEnd 1 and "X", the
    // result is "aXd" with the caret at 2.
    Model& e = m(edit);
    const std::size_t a = std::min(e.selStart, e.selEnd), b = std::max(e.selStart, e.selEnd);
    e.text.replace(a, b - a, with);
    e.selStart = e.selEnd = a + with.size();
}

void HeadlessUi::typeCharacter(Ctl edit, const Text& ch) {
    // Filters in order: line breaks and tabs only in multi-line boxes, other single control bytes
    // never, integer boxes only '-' and digits. One-character boxes refuse the key while another
    // character would remain.
    const ControlInfo& info = controlInfo(edit);
    Model& e = m(edit);
    Text insert = ch;
    if (ch == "\r" || ch == "\n") {
        if (!(info.flags & CF_Multiline)) return;  // Enter inserts nothing in a one-line box
        // Enter is stored as "\r\n", whatever the script sent.
        insert = "\r\n";
    } else if (ch == "\t") {
        if (!(info.flags & CF_Multiline)) return;
    } else if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) {
        return;  // other control characters are keys, not text
    }
    if (info.flags & CF_IntegerInput) {
        const char c = insert[0];
        if (insert.size() != 1 || !(c == '-' || (c >= '0' && c <= '9'))) return;
    }
    if (info.flags & CF_OneChar) {
        const std::size_t a = std::min(e.selStart, e.selEnd), b = std::max(e.selStart, e.selEnd);
        // Box "5", caret after it, nothing selected: remaining is 1, so the key is refused. With
        // "5" selected, remaining is 0 and the new character replaces it.
        const std::size_t remaining = charCount(e.text) - charCount(e.text.substr(a, b - a));
        if (remaining + 1 > 1) return;  // the limit refuses the character
    }
    replaceSelection(edit, insert);
    // Reported after the model changes, so the handler reads the new text.
    report(edit, Event::TextChanged);
}

// ---------------------------------------------------------------- user actions

Input HeadlessUi::userFocus(Ctl c) {
    // Impossible for a control that never takes focus; Ignored for one that is hidden, disabled or
    // behind the modal window.
    dismissMenu();
    if (!takesFocus(c)) return Input::Impossible;
    if (!takesInput(c)) return Input::Ignored;
    setFocus(c);
    return Input::Done;
}

Input HeadlessUi::userType(const Text& gbk) {
    // Done when at least one character reached an edit box, or the text is empty; Ignored when no
    // character found a focused edit box that takes input.
    dismissMenu();
    bool reached = false;
    for (std::size_t i = 0; i < gbk.size();) {
        std::size_t n = charWidthAt(gbk, i);
        // Enter arrives as one key, whether the script wrote \r, \n or \r\n.
        if (gbk[i] == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') n = 2;
        // For the "\r\n" pair only "\r" is typed, so "a\r\nb" makes three keys: 'a', Enter, 'b'.
        const Text ch = gbk.substr(i, n == 2 && gbk[i] == '\r' ? 1 : n);
        i += n;
        // Each key goes to whichever control has the focus at that moment: a handler may
        // have moved it on after the previous character.
        const Ctl target = focus_;
        if (target == Ctl::None || !isEdit(target) || !takesInput(target)) continue;
        reached = true;
        typeCharacter(target, ch);
    }
    return reached || gbk.empty() ? Input::Done : Input::Ignored;
}

Input HeadlessUi::userBackspace() {
    // Deletes the selection if there is one, else the whole character before the caret, both bytes
    // of a two-byte one.
    dismissMenu();
    const Ctl target = focus_;
    if (target == Ctl::None || !isEdit(target) || !takesInput(target)) return Input::Ignored;
    Model& e = m(target);
    if (e.selStart != e.selEnd) {
        replaceSelection(target, Text());
    } else if (e.selEnd > 0) {
        e.selStart = previousCharStart(e.text, e.selEnd);
        replaceSelection(target, Text());
    } else {
        return Input::Done;  // nothing before the caret: no change, no notification
    }
    report(target, Event::TextChanged);
    return Input::Done;
}

Input HeadlessUi::userKey(Key key) {
    // A dropped-down list takes the key first: Esc and Enter close it, and do no more.
    const bool listDropped = dropped_ != Ctl::None;
    dismissMenu();
    if (listDropped && (key == Key::Escape || key == Key::Enter)) return Input::Done;
    const Window window = activeWindow();
    // This fails only when MainWindow is closed, since activeWindow falls back to Main.
    if (!windowOpen(window)) return Input::Ignored;
    // With no control focused, the key goes to the active window itself.
    const Ctl from = focus_;
    switch (key) {
        case Key::Tab:
        case Key::ShiftTab: {
            const Ctl to = nextTabStop(
                window, from, key == Key::ShiftTab, [this](Ctl c) { return canHoldFocus(c); },
                [this](Ctl c) { return isVisible(c); });
            // With no other tab stop, the focus stays where it was.
            if (to == Ctl::None) return Input::Done;
            setFocus(to);
            // A one-line box entered by Tab has all its text selected; a multi-line box keeps its
            // caret.
            if (isEdit(to) && !(controlInfo(to).flags & CF_Multiline)) selectAllText(to);
            return Input::Done;
        }
        case Key::Enter: {
            if (from == Ctl::None) return Input::Done;
            const ControlInfo& info = controlInfo(from);
            // Focused button: clicked. Multi-line box: a line break. Any other control: the button
            // enterButton names, if it takes input.
            if (info.kind == ControlKind::Button) {
                report(from, Event::Clicked);
            } else if (info.kind == ControlKind::Edit && (info.flags & CF_Multiline)) {
                typeCharacter(from, "\r");
            } else {
                const Ctl button = enterButton(from);
                // The button is pressed where it is; the focus stays in the box.
                if (button != Ctl::None && takesInput(button)) report(button, Event::Clicked);
            }
            return Input::Done;
        }
        case Key::Escape: {
            // No target means nothing happens. A window control closes the active window through
            // closeModalWindow; a control is clicked only when it takes input.
            const Ctl target = escapeTarget(window, [this](Ctl c) { return isVisible(c); });
            if (target == Ctl::None) return Input::Done;
            if (controlInfo(target).kind == ControlKind::Window) {
                closeModalWindow(window);
            } else if (takesInput(target)) {
                report(target, Event::Clicked);
            }
            return Input::Done;
        }
    }
    return Input::Done;
}

Input HeadlessUi::userClick(Ctl c) {
    // Impossible for a control that takes no clicks, Ignored for one that cannot act now; buttons
    // and check boxes take the focus before Clicked.
    dismissMenu();
    if (!takesClicks(c)) return Input::Impossible;
    if (!takesInput(c)) return Input::Ignored;
    const ControlInfo& info = controlInfo(c);
    switch (info.kind) {
        case ControlKind::Button:
            setFocus(c);
            report(c, Event::Clicked);
            break;
        case ControlKind::CheckBox:
            setFocus(c);
            // The check box flips before the report, so the handler reads the new state.
            m(c).checked = !m(c).checked;
            report(c, Event::Clicked);
            break;
        case ControlKind::Label:
            // A label never takes the focus, and reports only with CF_Notify.
            if (info.flags & CF_Notify) report(c, Event::MouseDown);
            break;
        case ControlKind::Edit: {
            // The press gives the focus (GotFocus handlers run), then places the caret
            // where the click was: after the text. The release comes last.
            setFocus(c);
            Model& e = m(c);
            // For "abc" the caret lands at 3 with nothing selected.
            e.selStart = e.selEnd = e.text.size();
            report(c, Event::MouseUp);
            break;
        }
        default:  // list view: a click that leaves the selection as it is
            setFocus(c);
            report(c, Event::LeftClick);
            break;
    }
    return Input::Done;
}

Input HeadlessUi::userDoubleClick(Ctl list) {
    // Only list views qualify; the focus moves before both reports.
    dismissMenu();
    if (controlInfo(list).kind != ControlKind::ListView) return Input::Impossible;
    if (!takesInput(list)) return Input::Ignored;
    setFocus(list);
    // The first click of the pair arrives as a click of its own.
    report(list, Event::LeftClick);
    report(list, Event::DoubleClick);
    return Input::Done;
}

Input HeadlessUi::userRightClick(Ctl list) {
    dismissMenu();
    if (controlInfo(list).kind != ControlKind::ListView) return Input::Impossible;
    if (!takesInput(list)) return Input::Ignored;
    setFocus(list);
    report(list, Event::RightClick);
    return Input::Done;
}

Input HeadlessUi::userChooseMenu(const Text& caption) {
    // Without a popped menu, nothing can be chosen. An unmatched caption leaves the menu popped.
    if (!popped_) return Input::Impossible;
    for (const MenuItemInfo& item : menuItems(*popped_)) {
        if (caption == item.caption) {
            // The menu is cleared before onMenu, so the handler may pop another.
            popped_.reset();
            if (events()) events()->onMenu(item.item);
            return Input::Done;
        }
    }
    return Input::Impossible;
}

Input HeadlessUi::userChooseCombo(Ctl combo, int index) {
    // Choosing the current item again still reports ItemChosen; an index past the items is
    // Impossible.
    dismissMenu();
    if (controlInfo(combo).kind != ControlKind::ComboList) return Input::Impossible;
    if (!takesInput(combo)) return Input::Ignored;
    if (index < 0 || index >= static_cast<int>(m(combo).items.size())) return Input::Impossible;
    setFocus(combo);
    m(combo).combo = index;
    report(combo, Event::ItemChosen);
    return Input::Done;
}

Input HeadlessUi::userPaste() {
    dismissMenu();
    const Ctl target = focus_;
    if (target == Ctl::None || !isEdit(target) || !takesInput(target)) return Input::Ignored;
    const ControlInfo& info = controlInfo(target);
    // The integer filter is not applied to pasted text.
    Text insert = clipboard_;
    if (!(info.flags & CF_Multiline)) {
        const std::size_t lf = insert.find('\n');
        // A one-line box keeps the text before the first line break and drops a preceding "\r":
        // "12\r\n34" pastes "12".
        if (lf != Text::npos) insert.erase(lf > 0 && insert[lf - 1] == '\r' ? lf - 1 : lf);
    }
    Model& e = m(target);
    const std::size_t a = std::min(e.selStart, e.selEnd), b = std::max(e.selStart, e.selEnd);
    if (info.flags & CF_OneChar) {
        // The limit keeps what fits of the pasted text.
        const std::size_t kept = charCount(e.text) - charCount(e.text.substr(a, b - a));
        std::size_t bytes = 0;
        for (std::size_t n = kept; bytes < insert.size() && n < 1; ++n)
            bytes += charWidthAt(insert, bytes);
        insert.resize(bytes);
    }
    // Nothing to paste means no change and no TextChanged.
    if (insert.empty()) return Input::Done;  // an empty clipboard pastes nothing
    replaceSelection(target, insert);
    report(target, Event::TextChanged);
    return Input::Done;
}

Input HeadlessUi::userDropDown(Ctl combo) {
    dismissMenu();
    if (controlInfo(combo).kind != ControlKind::ComboList) return Input::Impossible;
    if (!takesInput(combo)) return Input::Ignored;
    // The list stays dropped only until the next user action, since each one calls dismissMenu.
    setFocus(combo);
    dropped_ = combo;
    return Input::Done;
}

Input HeadlessUi::userSelectRow(Ctl list, int row) {
    dismissMenu();
    if (controlInfo(list).kind != ControlKind::ListView) return Input::Impossible;
    if (!takesInput(list)) return Input::Ignored;
    // Row -1 clears the selection; the same row gives no events, and the focus does not move.
    if (row < -1 || row >= rowCount(list)) return Input::Impossible;
    setSelectedRow(list, row);
    return Input::Done;
}

// ---------------------------------------------------------------- inspection

std::pair<std::size_t, std::size_t> HeadlessUi::textSelection(Ctl edit) const {
    // The ends come back in order, whatever the direction of the selection.
    const Model& e = m(edit);
    return {std::min(e.selStart, e.selEnd), std::max(e.selStart, e.selEnd)};
}

int HeadlessUi::redrawCount(Ctl list) const { return m(list).redraws; }

bool HeadlessUi::drawnColours(Ctl list, int row, int col, Colour& text, Colour& background) const {
    const Model& l = m(list);
    // Bounds are checked against the rows and the column widths before the sink is asked for
    // colours.
    if (row < 0 || row >= static_cast<int>(l.rows.size())) return false;
    if (col < 0 || col >= static_cast<int>(l.widths.size())) return false;
    drawnCellColours(list, row, col, text, background);
    return true;
}

// The lock is held only while one item is taken, so a posted function may post again; its posts
// run in this same call.
int HeadlessUi::runPosted() {
    int ran = 0;
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(postedMutex_);
            if (posted_.empty()) break;
            fn = std::move(posted_.front());
            posted_.pop_front();
        }
        fn();
        ++ran;
    }
    return ran;
}

// ---------------------------------------------------------------- the port: texts

Text HeadlessUi::text(Ctl c) const {
    // A drop-down list's text is its chosen item, not its model text.
    if (controlInfo(c).kind == ControlKind::ComboList) return comboText(c);
    return m(c).text;
}

void HeadlessUi::setText(Ctl c, const Text& t) {
    Model& e = m(c);
    // Ignored for a control that doesn't exist, and for lists and list views.
    if (!e.exists) return;
    const ControlKind kind = controlInfo(c).kind;
    if (kind == ControlKind::ComboList || kind == ControlKind::ListView) return;
    // Neither the character limit nor the integer filter applies to text the program
    // sets; the caret goes to the start.
    e.text = t;
    e.selStart = e.selEnd = 0;
    // Only edit boxes report, and they report even when the text is unchanged; other kinds change
    // silently.
    if (kind == ControlKind::Edit) report(c, Event::TextChanged);
}

bool HeadlessUi::isChecked(Ctl c) const { return m(c).checked; }

std::optional<Text> HeadlessUi::chooseFolder() {
    // Every ask is counted. The hook comes first, then the queue; an empty queue, or a queued
    // nullopt, means cancelled.
    BankerWait wait(*this);
    ++foldersAsked_;
    if (hooks.folder) return hooks.folder();
    if (folders_.empty()) return std::nullopt;
    std::optional<Text> folder = std::move(folders_.front());
    folders_.pop_front();
    return folder;
}

// A control that doesn't exist answers -1.
int HeadlessUi::comboIndex(Ctl c) const { return m(c).exists ? m(c).combo : -1; }

Text HeadlessUi::comboText(Ctl c) const {
    const auto& items = m(c).items;
    const int i = comboIndex(c);
    return (i >= 0 && i < static_cast<int>(items.size())) ? items[i] : Text();
}

std::vector<Text> HeadlessUi::comboItemTexts(Ctl c) const { return m(c).items; }

void HeadlessUi::setComboItems(Ctl c, const std::vector<Text>& items, int selected) {
    Model& combo = m(c);
    if (!combo.exists || controlInfo(c).kind != ControlKind::ComboList) return;
    combo.items = items;
    // An out-of-range selected gives -1; no event is reported.
    combo.combo = selected >= 0 && selected < static_cast<int>(items.size()) ? selected : -1;
}

// ---------------------------------------------------------------- the port: lists

int HeadlessUi::rowCount(Ctl list) const { return static_cast<int>(m(list).rows.size()); }

Text HeadlessUi::cell(Ctl list, int row, int col) const {
    const Model& l = m(list);
    // Out-of-range cells read as empty text.
    if (row < 0 || row >= static_cast<int>(l.rows.size())) return Text();
    const auto& cells = l.rows[row];
    if (col < 0 || col >= static_cast<int>(cells.size())) return Text();
    return cells[col];
}

// Returns the first row whose cell equals the text exactly, else -1; a column out of range matches
// nothing.
int HeadlessUi::findRow(Ctl list, int col, const Text& text) const {
    const Model& l = m(list);
    for (std::size_t row = 0; row < l.rows.size(); ++row) {
        const auto& cells = l.rows[row];
        if (col >= 0 && col < static_cast<int>(cells.size()) && cells[col] == text)
            return static_cast<int>(row);
    }
    return -1;
}

void HeadlessUi::setCell(Ctl list, int row, int col, const Text& t) {
    Model& l = m(list);
    if (row < 0 || row >= static_cast<int>(l.rows.size())) return;
    auto& cells = l.rows[row];
    // Writing the same value is no change, so no redraw is counted.
    if (col < 0 || col >= static_cast<int>(cells.size()) || cells[col] == t) return;
    cells[col] = t;
    listChanged(list);
}

int HeadlessUi::appendRow(Ctl list, const Text& col0) {
    Model& l = m(list);
    // A list needs columns. The new row has one empty cell per column, with col0 in the first, and
    // its index is returned.
    if (!l.exists || l.widths.empty()) return -1;
    l.rows.emplace_back(l.widths.size());
    l.rows.back()[0] = col0;
    listChanged(list);
    return static_cast<int>(l.rows.size()) - 1;
}

void HeadlessUi::deleteRow(Ctl list, int row) {
    Model& l = m(list);
    if (row < 0 || row >= static_cast<int>(l.rows.size())) return;
    l.rows.erase(l.rows.begin() + row);
    // The redraw is counted before the selection is adjusted.
    listChanged(list);
    // The selection stays with its row: it moves up when an earlier row goes, and is
    // gone with its own row.
    if (row < l.selected) {
        --l.selected;
    } else if (row == l.selected) {
        l.selected = -1;
        report(list, Event::SelectionChanged);
    }
}

void HeadlessUi::deleteAllRows(Ctl list) {
    Model& l = m(list);
    // Counts a redraw only if rows were there; SelectionChanged comes only if something was
    // selected.
    if (!l.rows.empty()) listChanged(list);
    l.rows.clear();
    if (l.selected != -1) {
        l.selected = -1;
        report(list, Event::SelectionChanged);
    }
}

int HeadlessUi::selectedRow(Ctl list) const { return m(list).selected; }

void HeadlessUi::setSelectedRow(Ctl list, int row) {
    Model& l = m(list);
    // Out of range or the same row gives no events; ItemFocused only follows a real row.
    if (row < -1 || row >= static_cast<int>(l.rows.size()) || row == l.selected) return;
    l.selected = row;
    report(list, Event::SelectionChanged);
    if (row >= 0) report(list, Event::ItemFocused);
}

int HeadlessUi::columnWidth(Ctl list, int col) const {
    const Model& l = m(list);
    return (col >= 0 && col < static_cast<int>(l.widths.size())) ? l.widths[col] : 0;
}

void HeadlessUi::setColumnWidth(Ctl list, int col, int width) {
    Model& l = m(list);
    if (col >= 0 && col < static_cast<int>(l.widths.size())) l.widths[col] = width;
}

void HeadlessUi::fitColumnToText(Ctl list, int col, int least) {
    Model& l = m(list);
    if (col < 0 || col >= static_cast<int>(l.widths.size())) return;
    // Widest cell of 5 bytes: 5*8+12 = 52, unless least is larger; an empty list gives max(least,
    // 12).
    std::size_t widest = 0;
    for (const auto& row : l.rows)
        if (col < static_cast<int>(row.size()))
            widest = std::max(widest, row[static_cast<std::size_t>(col)].size());
    l.widths[col] = std::max(least, static_cast<int>(widest) * 8 + 12);
}

void HeadlessUi::redrawList(Ctl list) { listChanged(list); }

void HeadlessUi::listChanged(Ctl list) {
    Model& l = m(list);
    // Inside a row-change batch the list is only marked; outside, each change counts at once.
    if (inRowChanges())
        l.repaintPending = true;
    else
        ++l.redraws;
}

void HeadlessUi::repaintChangedLists() {
    // Each list changed in the batch counts one redraw, however many changes it had.
    for (Model& l : controls_) {
        if (!l.repaintPending) continue;
        l.repaintPending = false;
        ++l.redraws;
    }
}

// ---------------------------------------------------------------- the port: charts

void HeadlessUi::setChart(Ctl chart, const ChartData& data) {
    Model& c = m(chart);
    // Only an existing chart control keeps the data.
    if (c.exists && controlInfo(chart).kind == ControlKind::Chart) c.chart = data;
}

ChartData HeadlessUi::chart(Ctl chart) const { return m(chart).chart; }

// ---------------------------------------------------------------- the port: focus, pages

void HeadlessUi::setFocus(Ctl c) {
    // Ctl::None clears the focus without any event. A control that doesn't exist, or never takes
    // focus, is ignored.
    if (c == focus_) return;  // no notification when the focus does not move
    if (c == Ctl::None) {
        focus_ = Ctl::None;
        return;
    }
    if (!m(c).exists || !takesFocus(c)) return;
    focus_ = c;
    // Remembered by window, so activate can hand the focus back later.
    lastFocused_[static_cast<std::size_t>(controlInfo(c).window)] = c;
    report(c, Event::GotFocus);
}

void HeadlessUi::selectAllText(Ctl edit) {
    Model& e = m(edit);
    if (!e.exists || !isEdit(edit)) return;
    // The whole text is selected, with the caret at its end.
    e.selStart = 0;
    e.selEnd = e.text.size();
}

void HeadlessUi::scrollToEnd(Ctl edit) {
    Model& e = m(edit);
    if (!e.exists || !isEdit(edit)) return;
    // The caret goes to the end, with nothing selected.
    e.selStart = e.selEnd = e.text.size();
}

void HeadlessUi::setCurrentPage(int page) {
    // Only pages 0 to 2 are accepted; a focused control that the new page hides loses the focus.
    if (page < 0 || page > 2) return;
    page_ = page;
    dropFocusIfHidden();
}

void HeadlessUi::setVisible(Ctl c, bool visible) {
    m(c).shown = visible;
    dropFocusIfHidden();
}

bool HeadlessUi::isVisible(Ctl c) const {
    // shownOn decides, with page_, given a control's existence and its own shown flag.
    return shownOn(c, page_, [this](Ctl x) { return m(x).exists && m(x).shown; });
}

// ---------------------------------------------------------------- the port: the rest

void HeadlessUi::popupMenu(Menu menu) { popped_ = menu; }

void HeadlessUi::showMessage(const Text& t) {
    BankerWait wait(*this);
    // The box has the keyboard while it is open; closed, it gives the window back.
    const Window window = activeWindow();
    // Clearing the focus makes activate restore it afterwards with a fresh GotFocus, as a closing
    // box does.
    focus_ = Ctl::None;
    messages_.push_back({t, false, false});
    if (hooks.messageShown) hooks.messageShown(t, false);
    activate(window);
}

bool HeadlessUi::askYesNo(const Text& t, DefaultAnswer defaultAnswer) {
    BankerWait wait(*this);
    const Window window = activeWindow();
    focus_ = Ctl::None;
    if (hooks.messageShown) hooks.messageShown(t, true);
    // The hook answers first, then the queued answers, else the default button; the box is
    // recorded with what it returned.
    bool yes = defaultAnswer == DefaultAnswer::Yes;
    if (hooks.answer) {
        yes = hooks.answer(defaultAnswer);
    } else if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    messages_.push_back({t, true, yes, defaultAnswer});
    activate(window);
    return yes;
}

bool HeadlessUi::setClipboardText(const Text& t) {
    // Setting the clipboard always succeeds here.
    clipboard_ = t;
    return true;
}

void HeadlessUi::postToGui(std::function<void()> fn) {
    // Callable from any thread; the function runs only when runPosted is called.
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

}  // namespace bk

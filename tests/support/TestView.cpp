// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestView.h"

#include <algorithm>

namespace testing {

// Plays the inputs and the view in memory: a setter stores the new state, then runs the registered
// handlers in the order they were added, before it returns. Text boxes ask their view whether they
// may take the focus and record it there. The grid keeps only its top row and takes rows, texts
// and the current row from the record set, whose signals move the page.
void TestTextBox::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    for (const auto& handler : m_change) handler();
}

bool TestTextBox::takeFocus() {
    if (!m_view.canFocus(m_control)) return false;
    m_view.setFocus(m_control);
    return true;
}

bool TestList::setPosition(int position) {
    if (position < -1 || position >= m_items.size()) return false;
    m_position = position;
    // The position is stored first, so a click handler reads the new one.
    if (position >= 0)
        for (const auto& handler : m_click) handler();
    return true;
}

TestGrid::TestGrid(platform::RecordSet& records) : m_records(records) {
    QObject::connect(&records, &platform::RecordSet::rowsReplaced, &m_connections, [this] { setTop(0); });
    // A refresh that gives the same rows again starts at the top too, as the real grid does.
    QObject::connect(&records, &platform::RecordSet::rowsRefreshedAsTheyWere, &m_connections, [this] { setTop(0); });
    QObject::connect(&records, &platform::RecordSet::currentRowChanged, &m_connections,
                     [this](int row) { followRecordSet(row); });
}

int TestGrid::visibleRowCount() const {
    const int top = topRow();
    // With 10 rows and top 3 this is min(7, 7) = 7; with 5 rows and top 0 it is 5.
    return top < 0 ? 0 : std::min(PageRows, m_records.rowCount() - top);
}

int TestGrid::visibleRow(int r) const { return r < 0 || r >= visibleRowCount() ? -1 : topRow() + r; }

bool TestGrid::setCurrentVisibleRow(int r) {
    const int row = visibleRow(r);
    return row >= 0 && setCurrentRow(row);
}

QString TestGrid::cellText(int row, int column) const {
    if (column < 0 || column >= platform::GridColumnCount) return {};
    return m_records.text(row, platform::GridColumns[static_cast<size_t>(column)]);
}

void TestGrid::doubleClick() {
    for (const auto& handler : m_dblClick) handler();
}

void TestGrid::scrollByUser(int top) {
    const int rows = m_records.rowCount();
    if (rows == 0) return;
    const int before = m_top;
    // With 10 rows the top stays within 0 .. 3. The inner max keeps the upper bound from going
    // below 0 when the rows fit on one page, as std::clamp requires.
    setTop(std::clamp(top, 0, std::max(0, rows - PageRows)));
    if (m_top == before) return;
    for (const auto& handler : m_scroll) handler();
}

// With top 0, current row 9 moves the top to 9 - 7 + 1 = 3, so rows 3 to 9 show. Row -1 leaves the
// page alone, but the handlers still run.
void TestGrid::followRecordSet(int row) {
    // The page moves only when the current row is not on it.
    if (row >= 0 && row < m_top)
        setTop(row);
    else if (row >= m_top + PageRows)
        setTop(row - PageRows + 1);
    for (const auto& handler : m_rowColChange) handler();
}

void TestGrid::setTop(int top) { m_top = top; }

void TestFormView::hideForm() {
    m_shown = false;
    m_focus.clear();
    m_viewHasFocus = false;
}

void TestFormView::takeKeyboardFocus() {
    // An input that has the focus keeps it; the view takes it only when no input is named.
    if (m_focus.isEmpty()) m_viewHasFocus = true;
}

bool TestFormView::canFocus(const QString& control) const { return m_shown && m_engine.control(control).visible; }

platform::TextInput& TestFormView::hostTextBox(platform::ControlName control, const platform::InputColours&) {
    const QString name = platform::ControlRef(control).text().toString();
    auto& box = m_textBoxes[name];
    // Hosting a box again under the same name destroys the earlier one, so references to that one
    // must no longer be used.
    box = std::make_unique<TestTextBox>(*this, name);
    return *box;
}

platform::ListInput& TestFormView::hostList(platform::ControlName, const QStringList& items,
                                            const platform::InputColours&) {
    // The list lives behind its own pointer, so the reference stays good when the vector grows.
    return *m_lists.emplace_back(std::make_unique<TestList>(items));
}

platform::GridInput& TestFormView::hostGrid(platform::ControlName, platform::RecordSet& records) {
    return *m_grids.emplace_back(std::make_unique<TestGrid>(records));
}

platform::TextInput* TestFormView::textInput(platform::ControlName control) const {
    const auto it = m_textBoxes.find(platform::ControlRef(control).text().toString());
    return it == m_textBoxes.end() ? nullptr : it->second.get();
}

}  // namespace testing

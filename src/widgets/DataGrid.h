// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data-bound grid of the list forms: the record set's rows, read-only, in seven
// columns by position (0 Produkt, 1 Preis, 2 Autor, 3 RegAdresse, 4 Kategorie, 5 CD,
// 6 Leitzahl). Its current row and the record set's current record always agree: a row
// chosen in the grid moves the record set, and a moved record set moves the grid.
//
// Events: rowColChange (current row or column changed, by the user or by code; after
// the bound controls have followed the record), scroll (the user moved the page: the
// scroll bar, the wheel, or a key that scrolls; setTopRow and code that moves the record
// set raise none), dblClick, mouseMove, gotFocus, keyPress. The grid never edits, so it
// has no change event.
//
// A grid whose form handles its scroll event (the visual index, whose page follows the
// top row) scrolls by keys as by its scroll bar, so that every way of moving the page ends
// in the same state: Page Down and Page Up are the bar's page steps, Home and End take
// it to either end, Down on the last row shown and Up on the top row its arrows. Each
// raises the scroll event (Home and End also when the page is at that end already, as
// they go to the first or last page whatever the page was); any other key that moved the
// page (a letter that found a row further down) raises it too. A grid without a scroll
// handler (the search menu's) keeps Qt's own keys.

#include "model/catalog/Item.h"
#include "toolkit/FormViewSeam.h"

#include <QAbstractSlider>
#include <QAbstractTableModel>
#include <QTableView>

#include <array>
#include <functional>
#include <optional>

namespace platform {

class RecordSet;

// The columns (GridColumns) are the seam's, toolkit/FormViewSeam.h. Their widths in twips.
constexpr std::array<int, GridColumnCount> GridColumnWidths = {3831, 2604, 2836, 2942, 2138, 699, 2731};
// Height of one row in twips (one line of the grid's 7.8 pt font).
constexpr int GridRowHeightTwips = 225;

// Reads the record set row by row as the view asks: nothing is copied, so 50,000 rows
// cost no more than seven.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(RecordSet& records, QObject* parent = nullptr);
    // While withheld the model tells the view of no rows (see DataGrid::withholdRows);
    // `beforeChange` runs when the record set is to take other rows meanwhile, before the
    // model passes that on.
    void setWithheld(bool withheld);
    bool isWithheld() const { return m_withheld; }
    void onChangeWhileWithheld(std::function<void()> beforeChange) { m_beforeChange = std::move(beforeChange); }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    RecordSet& m_records;
    bool m_withheld = false;
    std::function<void()> m_beforeChange;
};

class DataGrid : public QTableView, public GridInput {
    Q_OBJECT
public:
    explicit DataGrid(RecordSet& records, QWidget* parent = nullptr);

    RecordSet& records() const { return m_records; }

    // Row of the current record, -1 when there is none.
    int currentRow() const override;
    // Makes the row current (and so the record set's current record); scrolls only when
    // the row is not visible at all. False for a row that does not exist.
    bool setCurrentRow(int row) override;
    int currentColumn() const;

    // The first row shown at the top; -1 when the grid is empty.
    int topRow() const override;
    // Scrolls so that row is the top row as far as the rows allow (as code, no scroll
    // event).
    void setTopRow(int row);
    // Rows shown, from the top row down; a partly visible last row counts.
    int visibleRowCount() const override;
    // Row shown at visible position r (0 = top); -1 when no row is shown there.
    int visibleRow(int r) const override;
    // The current row counted from the top row (-1 when it is not shown), and making
    // the row at visible position r current (false when no row is shown there).
    int currentVisibleRow() const;
    bool setCurrentVisibleRow(int r) override;

    // Display text of column 0..6 in a row; empty for a row or column that does not exist.
    QString cellText(int row, int column) const override;

    void redraw() override;

    // Qt's header keeps 8 bytes for every row a view has (4 MB at 500,000 rows), also while
    // the grid is not on screen. A form that goes to the back withholds its grid's rows from
    // the view; they come back, with the current cell and the top row as they were, when it
    // is shown again or anything reads or moves the grid before. Lists of fewer than
    // WithheldFromRows rows are left as they are.
    static constexpr int WithheldFromRows = 10000;
    void withholdRows();
    void restoreRows();
    bool rowsWithheld() const { return m_model.isWithheld(); }

    // The form's handlers of the events below.
    void onRowColChange(std::function<void()> handler) override;
    void onScroll(std::function<void()> handler) override;
    void onDblClick(std::function<void()> handler) override;
    void onKeyPress(std::function<void(int key)> handler) override;

Q_SIGNALS:
    void rowColChange();
    void scroll();
    void dblClick();
    void mouseMove();
    void gotFocus();
    void keyPress(int key, const QString& text);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Announced to assistive technology only while the grid has the focus
    // (platform/widgets/ItemViewAccessible.h).
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // The scroll bar action a key stands for on a grid that scrolls by keys; none for a
    // key that only moves the current row within the page.
    std::optional<QAbstractSlider::SliderAction> keyScrollAction(const QKeyEvent& event) const;
    void scrollByKey(QAbstractSlider::SliderAction action);
    void followRecordSet(int row);
    void viewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void applyLook();
    void applyRowHeaderLook();
    // The rows back before the view is read (the readers are const to the form).
    void restoreRowsToRead() const { const_cast<DataGrid*>(this)->restoreRows(); }

    RecordSet& m_records;
    RecordSetModel m_model;
    bool m_syncing = false;     // the view is being moved to follow the record set
    bool m_userScroll = false;  // a scroll bar action of the user is under way
    bool m_keysScroll = false;  // the form handles the scroll event: keys scroll as the bar
    // Where the view stood when its rows were withheld.
    int m_heldScroll = 0;
    int m_heldColumn = 0;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ItemViewAccessible.h"

#include "widgets/ChildAccessible.h"
#include "widgets/DataGrid.h"
#include "widgets/ListBox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace platform {

namespace {

// A flat model's cells in reading order: child index = row * columns + column.
int cellIndex(const QAbstractItemView& view, const QModelIndex& index) {
    // In a model of three columns, row 2 and column 1 give 2 * 3 + 1 = 7.
    // ItemViewAccessible::child() takes the number apart again by division and remainder, so both
    // must keep the same order.
    return index.row() * view.model()->columnCount() + index.column();
}

// The view and its cells both ask this, so a Table holds Cells and a List holds ListItems.
bool isTable(const QAbstractItemView& view) { return qobject_cast<const QTableView*>(&view) != nullptr; }

// One cell, known by its row and column alone. It looks its model index up again at each call, so
// a model change cannot leave it with a stale index; a position that has gone makes it invalid
// instead.
class ItemCellAccessible : public ChildAccessible<QAbstractItemView>, public QAccessibleTableCellInterface {
public:
    ItemCellAccessible(QAbstractItemView* view, int row, int column)
        : ChildAccessible(view), m_row(row), m_column(column) {}

    // The order of the tests matters: index() uses the view and its model without checking either.
    bool isValid() const override { return m_view && m_view->model() && index().isValid(); }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return index().data(Qt::DisplayRole).toString();
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = m_view->visualRect(index());
        // visualRect() counts from the viewport, so the corner is mapped through the viewport and
        // not the view, whose frame and headers would shift it.
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return isTable(*m_view) ? QAccessible::Cell : QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        // The steps below need a valid index, so a cell that has gone reports nothing but that.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QModelIndex i = index();
        // Scrolled out of the view, or the view not shown: not on the screen.
        s.invisible = !m_view->isVisible() || !m_view->viewport()->rect().intersects(m_view->visualRect(i));
        s.selectable = s.focusable = (i.flags() & Qt::ItemIsSelectable) != 0;
        s.selected = m_view->selectionModel()->isSelected(i);
        s.focused = m_view->hasFocus() && m_view->currentIndex() == i;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast is needed because the result is a void pointer: with two base classes, the
        // table cell part has an address of its own.
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && m_view->selectionModel()->isSelected(index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, m_column, m_view->rootIndex()); }

    int m_row;
    int m_column;
};

// The view as a whole. Cells are made when first asked for, kept by Qt under an id, and reached
// either by row and column or by the flat child index.
class ItemViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ItemViewAccessible(QAbstractItemView* view)
        : QAccessibleWidget(view, isTable(*view) ? QAccessible::Table : QAccessible::List) {}
    // Qt keeps registered interfaces until they are deleted by id, so the cells would otherwise
    // outlive their view's interface.
    ~ItemViewAccessible() override { forgetCells(); }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (s.focused && view()->currentIndex().isValid()) s.focused = false;  // its current cell is
        return s;
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        // A view without a model or columns ends here, before the division. With three columns,
        // index 7 becomes row 2, column 1.
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        // Cells of another view offer the same interface; comparing the parent keeps them from
        // getting an index here.
        if (!cell || child->parent() != this) return -1;
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Screen coordinates become viewport coordinates first. A point beside the items gives an
        // invalid index and so no child.
        const QModelIndex i = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() ? cellAt(i.row(), i.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex i = view()->currentIndex();
        if (view()->hasFocus() && i.isValid()) return cellAt(i.row(), i.column());
        return QAccessibleWidget::focusChild();
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Checked before the lookup, so that no interface is made or kept for a cell outside the
        // model.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        // The row fills the upper 32 bits and the column the lower: row 2, column 1 gives 2 *
        // 4294967296 + 1 = 8589934593.
        const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
        auto it = m_cells.constFind(key);
        // Made once per position, so repeated questions get the same object until forgetCells()
        // runs.
        if (it == m_cells.constEnd())
            it = m_cells.insert(key, QAccessible::registerAccessibleInterface(
                                         new ItemCellAccessible(const_cast<QAbstractItemView*>(view()), row, column)));
        return QAccessible::accessibleInterface(*it);
    }
    int selectedCellCount() const override { return int(view()->selectionModel()->selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& i : view()->selectionModel()->selectedIndexes())
            cells.append(cellAt(i.row(), i.column()));
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    // Counts rows selected across their whole width; a row with only some cells selected adds to
    // selectedCellCount() but not here.
    int selectedRowCount() const override { return int(selectedRows().size()); }
    // Zero without a model, which leaves childCount() at zero and makes cellAt() refuse every
    // position.
    int columnCount() const override { return view()->model() ? view()->model()->columnCount(view()->rootIndex()) : 0; }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& i : view()->selectionModel()->selectedRows()) rows.append(i.row());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    // The views choose their rows themselves (the record set follows the grid).
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Rows came or went (a new query, new list items): the cells are made anew as asked.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    const QAbstractItemView* view() const { return static_cast<const QAbstractItemView*>(widget()); }
    void forgetCells() {
        // Deleting by id also takes the cell out of Qt's own register. The ids are dead
        // afterwards, hence the clear() that follows.
        for (QAccessible::Id id : std::as_const(m_cells)) QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    // Ids by the key of cellAt(); mutable because the const queries fill it.
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

QAccessibleInterface* itemViewFactory(const QString&, QObject* object) {
    // Other objects get a null result, which lets Qt go on to its other factories.
    if (auto* grid = qobject_cast<DataGrid*>(object)) return new ItemViewAccessible(grid);
    if (auto* list = qobject_cast<ListBox*>(object)) return new ItemViewAccessible(list);
    return nullptr;
}

void announce(QAbstractItemView& view, QAccessible::Event type, const QModelIndex& index) {
    QAccessibleEvent event(&view, type);
    // The event names the view and a child number, which Qt resolves through child().
    event.setChild(cellIndex(view, index));
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void installItemViewAccessibility() {
    // The static's initialiser runs at the first call only, however many grids and lists are
    // built.
    static const bool installed = [] {
        QAccessible::installFactory(itemViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCurrentCell(QAbstractItemView& view) {
    const QModelIndex current = view.currentIndex();
    // A list just emptied has no valid current index and stops here.
    if (!QAccessible::isActive() || !current.isValid() || !view.hasFocus()) return;
    announce(view, QAccessible::Focus, current);
}

void announceSelection(QAbstractItemView& view, const QItemSelection& selected, const QItemSelection& deselected) {
    if (!QAccessible::isActive()) return;
    // One event stands for the whole change, even if a grid row brings several cells. Moving from
    // entry 1 to entry 4 of a list announces 4 as added, then 1 as removed; an empty side yields
    // an invalid index and no event.
    if (const QModelIndex i = selected.indexes().value(0); i.isValid()) announce(view, QAccessible::SelectionAdd, i);
    if (const QModelIndex i = deselected.indexes().value(0); i.isValid())
        announce(view, QAccessible::SelectionRemove, i);
}

}  // namespace platform

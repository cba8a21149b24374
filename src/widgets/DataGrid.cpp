// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/DataGrid.h"

#include "toolkit/RecordSet.h"
#include "toolkit/Twips.h"
#include "widgets/ItemViewAccessible.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace platform {

RecordSetModel::RecordSetModel(RecordSet& records, QObject* parent) : QAbstractTableModel(parent), m_records(records) {
    connect(&records, &RecordSet::rowsAboutToBeReplaced, this, [this] {
        if (m_withheld && m_beforeChange) m_beforeChange();
        beginResetModel();
    });
    connect(&records, &RecordSet::rowsReplaced, this, [this] { endResetModel(); });
}

void RecordSetModel::setWithheld(bool withheld) {
    if (withheld == m_withheld) return;
    beginResetModel();
    m_withheld = withheld;
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || m_withheld ? 0 : m_records.rowCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : GridColumnCount; }

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= GridColumnCount) return {};
    if (role == Qt::DisplayRole) return m_records.text(index.row(), GridColumns[static_cast<size_t>(index.column())]);
    return {};
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

DataGrid::DataGrid(RecordSet& records, QWidget* parent) : QTableView(parent), m_records(records), m_model(records) {
    installItemViewAccessibility();
    setModel(&m_model);
    applyLook();
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::viewCurrentChanged);
    connect(&records, &RecordSet::currentRowChanged, this, &DataGrid::followRecordSet);
    // The same rows again: the model is not reset (which at 500,000 rows costs as much as
    // the query), but the current cell starts again in column 0 as after a reset.
    connect(&records, &RecordSet::rowsRefreshedAsTheyWere, this, [this] {
        restoreRows();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    });
    m_model.onChangeWhileWithheld([this] { restoreRows(); });
    // actionTriggered comes only for the user's scroll bar actions (also the wheel),
    // before the value moves; the scroll event is raised once it has moved.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) {
        if (verticalScrollBar()->sliderPosition() != verticalScrollBar()->value()) m_userScroll = true;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_userScroll) return;
        m_userScroll = false;
        Q_EMIT scroll();
    });
    // The grid has no horizontal scroll bar: the view stays at the first column, with
    // the program names, wherever the keys put the current cell.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0) horizontalScrollBar()->setValue(0);
    });
    followRecordSet(records.currentRow());
}

void DataGrid::applyLook() {
    horizontalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setMouseTracking(true);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);

    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);  // 7.8 pt at 96 dpi
    setFont(f);
    setStyleSheet(
        QStringLiteral("QTableView { background-color: black; color: yellow; gridline-color: #c0c0c0;"
                       " selection-background-color: #000080; selection-color: yellow; }"));

    applyRowHeaderLook();
    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setMinimumSectionSize(1);
    for (int c = 0; c < GridColumnCount; ++c)
        setColumnWidth(c, logicalPixels(GridColumnWidths[static_cast<size_t>(c)]));
}

void DataGrid::applyRowHeaderLook() {
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(logicalPixels(GridRowHeightTwips));
}

int DataGrid::currentRow() const { return m_records.currentRow(); }

int DataGrid::currentColumn() const {
    restoreRowsToRead();
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

bool DataGrid::setCurrentRow(int row) { return m_records.setCurrentRow(row); }

void DataGrid::followRecordSet(int row) {
    restoreRows();
    m_syncing = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const bool shown = row >= topRow() && row < topRow() + visibleRowCount();
        // A new list has reset the model, and with it the current cell: it starts in column 0.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex target = m_model.index(row, column);
        // Moving the current index would scroll a partly visible row fully into view;
        // code that picks a visible row keeps the page where it is.
        const bool autoScroll = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        setAutoScroll(autoScroll);
        if (!shown) scrollTo(target, QAbstractItemView::EnsureVisible);
    }
    m_syncing = false;
    viewport()->update();
    Q_EMIT rowColChange();
}

void DataGrid::viewCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (m_syncing || !current.isValid()) return;
    if (current.row() != m_records.currentRow()) {
        // followRecordSet raises rowColChange once the record set has moved.
        m_records.setCurrentRow(current.row());
    } else if (current.column() != previous.column()) {
        Q_EMIT rowColChange();
    }
}

int DataGrid::topRow() const {
    restoreRowsToRead();
    if (m_model.rowCount() == 0) return -1;
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

void DataGrid::setTopRow(int row) {
    restoreRows();
    if (m_model.rowCount() == 0) return;
    verticalScrollBar()->setValue(row);
}

int DataGrid::visibleRowCount() const {
    const int top = topRow();
    if (top < 0) return 0;
    const int step = qMax(1, rowHeight(top));
    // The viewport's own height lags behind while the grid has never been shown.
    const int height = isVisible() ? viewport()->height() : maximumViewportSize().height();
    const int fit = (height + step - 1) / step;
    return qMax(0, qMin(fit, m_model.rowCount() - top));
}

int DataGrid::visibleRow(int r) const {
    if (r < 0 || r >= visibleRowCount()) return -1;
    return topRow() + r;
}

int DataGrid::currentVisibleRow() const {
    const int row = currentRow();
    const int top = topRow();
    if (row < 0 || top < 0 || row < top || row >= top + visibleRowCount()) return -1;
    return row - top;
}

bool DataGrid::setCurrentVisibleRow(int r) {
    const int row = visibleRow(r);
    return row >= 0 && setCurrentRow(row);
}

QString DataGrid::cellText(int row, int column) const {
    if (column < 0 || column >= GridColumnCount) return {};
    return m_records.text(row, GridColumns[static_cast<size_t>(column)]);
}

void DataGrid::redraw() { viewport()->update(); }

void DataGrid::withholdRows() {
    if (m_model.isWithheld() || m_records.rowCount() < WithheldFromRows) return;
    m_heldScroll = verticalScrollBar()->value();
    m_heldColumn = currentColumn();
    m_syncing = true;
    m_model.setWithheld(true);
    // Without rows the header keeps the room it had for them: a new one holds none.
    setVerticalHeader(new QHeaderView(Qt::Vertical, this));
    applyRowHeaderLook();
    m_syncing = false;
}

void DataGrid::restoreRows() {
    if (!m_model.isWithheld()) return;
    m_syncing = true;
    m_model.setWithheld(false);
    // The scroll bar's range follows the rows at once, not at the next layout.
    executeDelayedItemsLayout();
    updateGeometries();
    const int row = m_records.currentRow();
    if (row >= 0) {
        const bool autoScroll = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(m_model.index(row, m_heldColumn),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        setAutoScroll(autoScroll);
    }
    verticalScrollBar()->setValue(m_heldScroll);
    m_syncing = false;
}

void DataGrid::onRowColChange(std::function<void()> handler) {
    connect(this, &DataGrid::rowColChange, this, std::move(handler));
}

void DataGrid::onScroll(std::function<void()> handler) {
    m_keysScroll = true;
    connect(this, &DataGrid::scroll, this, std::move(handler));
}

void DataGrid::onDblClick(std::function<void()> handler) {
    connect(this, &DataGrid::dblClick, this, std::move(handler));
}

void DataGrid::onKeyPress(std::function<void(int key)> handler) {
    connect(this, &DataGrid::keyPress, this, [handler = std::move(handler)](int key, const QString&) { handler(key); });
}

void DataGrid::showEvent(QShowEvent* event) {
    restoreRows();
    QTableView::showEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

void DataGrid::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    Q_EMIT mouseMove();
}

void DataGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // After Qt's announcement of the view itself, which follows this event.
    QTimer::singleShot(0, this, [this] { announceCurrentCell(*this); });
    Q_EMIT gotFocus();
}

// QTableView's own versions announce every move of the current cell as a focus move, also
// while the focus is in a search box; the item view's base does the rest.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    announceCurrentCell(*this);
}

void DataGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    announceSelection(*this, selected, deselected);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    Q_EMIT keyPress(event->key(), event->text());
    if (!m_keysScroll) return QTableView::keyPressEvent(event);
    if (const auto action = keyScrollAction(*event)) {
        scrollByKey(*action);
        event->accept();
        return;
    }
    const int top = topRow();
    QTableView::keyPressEvent(event);
    if (topRow() != top) Q_EMIT scroll();
}

std::optional<QAbstractSlider::SliderAction> DataGrid::keyScrollAction(const QKeyEvent& event) const {
    if (event.modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) return std::nullopt;
    switch (event.key()) {
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    case Qt::Key_Down:
        if (currentVisibleRow() >= 0 && currentVisibleRow() == visibleRowCount() - 1)
            return QAbstractSlider::SliderSingleStepAdd;
        return std::nullopt;
    case Qt::Key_Up:
        if (currentVisibleRow() == 0) return QAbstractSlider::SliderSingleStepSub;
        return std::nullopt;
    default: return std::nullopt;
    }
}

void DataGrid::scrollByKey(QAbstractSlider::SliderAction action) {
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->triggerAction(action);  // as the user's action on the bar: the scroll event once it moved
    const bool toAnEnd = action == QAbstractSlider::SliderToMinimum || action == QAbstractSlider::SliderToMaximum;
    if (bar->value() == before && toAnEnd) Q_EMIT scroll();
}

}  // namespace platform

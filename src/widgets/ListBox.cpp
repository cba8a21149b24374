// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ListBox.h"

#include "widgets/BoxLook.h"
#include "widgets/ItemViewAccessible.h"

#include <QMouseEvent>
#include <QTimer>

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    installItemViewAccessibility();
    setFont(listFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // After the selection has moved (the current row moves before it).
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_fromCode && position() >= 0) Q_EMIT click();
    });
}

void ListBox::setItems(const QStringList& items) {
    m_fromCode = true;
    clear();
    addItems(items);
    setCurrentRow(-1);
    m_fromCode = false;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    const int before = position();
    QListWidget::mousePressEvent(event);
    // A click on the entry that is already selected is a selection as well.
    const QListWidgetItem* hit = itemAt(event->position().toPoint());
    if (hit && before >= 0 && row(hit) == before && position() == before) Q_EMIT click();
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // After Qt's announcement of the view itself, which follows this event.
    QTimer::singleShot(0, this, [this] { announceCurrentCell(*this); });
}

// QListView's own versions announce the current entry as the focus also when code moves it
// on a list that does not have the focus; the item view's base does the rest.
void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    announceCurrentCell(*this);
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    announceSelection(*this, selected, deselected);
}

QString ListBox::itemText(int position) const {
    const QListWidgetItem* i = item(position);
    return i ? i->text() : QString();
}

int ListBox::position() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

bool ListBox::setPosition(int position) {
    if (position < -1 || position >= count()) return false;
    m_fromCode = true;
    if (position < 0) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(position, QItemSelectionModel::ClearAndSelect);
    }
    m_fromCode = false;
    if (position >= 0) Q_EMIT click();
    return true;
}

void ListBox::onClick(std::function<void()> handler) { connect(this, &ListBox::click, this, std::move(handler)); }

void ListBox::setColours(const QColor& background, const QColor& text) { setBoxColours(*this, background, text); }

}  // namespace platform

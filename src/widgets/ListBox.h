// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A list box: items by position, the selected position (-1 for none).
//
// The one rule for click(): it is raised whenever the selection is made, by the user
// (mouse or keys) or by the program setting a position >= 0, also when that position is
// already selected, at once before setPosition returns. Setting -1 clears the selection
// and raises nothing.

#include "toolkit/FormViewSeam.h"

#include <QListWidget>

namespace platform {

class ListBox : public QListWidget, public ListInput {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QString itemText(int position) const;

    int position() const override;
    // False (nothing changes) for a position outside -1 .. count() - 1.
    bool setPosition(int position) override;
    void onClick(std::function<void()> handler) override;

    void setColours(const QColor& background, const QColor& text);

Q_SIGNALS:
    void click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Announced to assistive technology only while the list has the focus
    // (platform/widgets/ItemViewAccessible.h).
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    bool m_fromCode = false;
};

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a menu form asks of its view and of the inputs the view hosts for it: shown and
// hidden in the frame, placed, its face, a repaint, its image, the keyboard focus, and
// the text boxes, lists and grid at their controls' rectangles. The widgets
// (widgets/) implement it; the frame makes the views (shell::Frame::makeView);
// the forms know only this.

#include "model/catalog/Item.h"
#include "toolkit/FormTables.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace platform {

class FormEngine;
class FormKeyboard;
class RecordSet;

// The colours of a hosted box or list (the inputs lie on the face without a frame).
struct InputColours {
    QColor background;
    QColor text;
};

// A text box. Its change handlers run when the text really changes, by typing or at once
// inside setText.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // False when the box cannot take the focus (it or its form is hidden, or disabled).
    virtual bool takeFocus() = 0;
    virtual void onChange(std::function<void()> handler) = 0;
};

// A list by position; -1 for no selection. Its click handlers run whenever the selection
// is made, by the user or by setPosition with a position >= 0 (also the one it has);
// setPosition(-1) clears it and runs none.
class ListInput {
public:
    virtual ~ListInput() = default;
    virtual int position() const = 0;
    // False (nothing changes) for a position outside -1 .. the last item.
    virtual bool setPosition(int position) = 0;
    virtual void onClick(std::function<void()> handler) = 0;
};

// The grid's columns by position: 0 Produkt, 1 Preis, 2 Autor, 3 RegAdresse, 4 Kategorie,
// 5 CD, 6 Leitzahl.
constexpr int GridColumnCount = 7;
constexpr std::array<catalog::Field, GridColumnCount> GridColumns = {
    catalog::Field::Produkt,   catalog::Field::Preis, catalog::Field::Autor,   catalog::Field::RegAdresse,
    catalog::Field::Kategorie, catalog::Field::CD,    catalog::Field::Leitzahl};

// The grid bound to a record set, read-only; its current row is the record set's current
// record, a moved record set moves the grid and a row chosen in the grid moves the record set.
class GridInput {
public:
    virtual ~GridInput() = default;
    // -1 when there is none.
    virtual int currentRow() const = 0;
    // Scrolls only when the row is not visible at all; false for a row that does not exist.
    virtual bool setCurrentRow(int row) = 0;
    // The first row shown; -1 when the grid is empty.
    virtual int topRow() const = 0;
    // Rows shown from the top row down (a partly visible last row counts), the row shown
    // at visible position r (-1 for none), and making that row current.
    virtual int visibleRowCount() const = 0;
    virtual int visibleRow(int r) const = 0;
    virtual bool setCurrentVisibleRow(int r) = 0;
    // Display text of column 0..6; empty for a row or column that does not exist.
    virtual QString cellText(int row, int column) const = 0;
    QString currentCellText(int column) const { return cellText(currentRow(), column); }
    virtual void redraw() = 0;

    // The current row or column changed (by the user or by code).
    virtual void onRowColChange(std::function<void()> handler) = 0;
    // The user moved the page: the scroll bar, the wheel, or a key that scrolls.
    virtual void onScroll(std::function<void()> handler) = 0;
    virtual void onDblClick(std::function<void()> handler) = 0;
    // A key pressed in the grid, before the grid handles it.
    virtual void onKeyPress(std::function<void(int key)> handler) = 0;
};

// The view of one menu form.
class FormViewSeam {
public:
    virtual ~FormViewSeam() = default;

    // Shown in front of the frame's other forms; hidden; whether it shows in the frame.
    virtual void showInFront() = 0;
    virtual void hideForm() = 0;
    virtual bool isShownInFrame() const = 0;
    // Its place in the frame's client area, in logical pixels.
    virtual void place(const QRect& logical) = 0;

    // The face, in device pixels.
    virtual void setBackground(const QImage& face) = 0;
    virtual void redraw() = 0;
    // The form as it is on screen (face, controls, inputs) in device pixels: for printing.
    virtual QImage formImage() = 0;
    // The keys go to the form, unless one of its inputs has them already.
    virtual void takeKeyboardFocus() = 0;

    // An input at its control's rectangle, shown and hidden with the control, with the
    // control's tooltip; mouse moves over it run the control's hover rule. The view owns it.
    // The control is named as the menus name every control, ctl<layout>("Text2"), so that
    // a misspelt name stops the build.
    virtual TextInput& hostTextBox(ControlName control, const InputColours& colours) = 0;
    virtual ListInput& hostList(ControlName control, const QStringList& items, const InputColours& colours) = 0;
    virtual GridInput& hostGrid(ControlName control, RecordSet& records) = 0;
    // The text box hosted at a control; nullptr when there is none.
    virtual TextInput* textInput(ControlName control) const = 0;
};

}  // namespace platform

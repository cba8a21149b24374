// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws a form: its face (background) unscaled at the top left in device pixels, then
// the visible controls from the bottom of the control order to the top, pictures at
// their device-pixel rectangles and labels with their captions. It feeds the mouse to
// the FormEngine and hosts the real widgets (text boxes, lists, the grid) at their
// rectangles, shown and hidden with their controls. It is the view the menu forms know as
// a FormViewSeam.

#include "toolkit/FormEngine.h"
#include "toolkit/FormKeyboard.h"
#include "toolkit/FormViewSeam.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace platform {

// The font and colour a label style draws with (the system's faces mapped onto the
// fonts a Linux desktop has).
struct LabelLook {
    QFont font;
    QColor colour;
    Qt::Alignment alignment;
    // The cross styles draw a cross mark where the caption is empty.
    QString textFor(const QString& caption) const;
    bool cross = false;
};
LabelLook labelLook(TextStyle style);

class FormView : public QWidget, public FormViewSeam {
    Q_OBJECT
public:
    explicit FormView(FormEngine& engine, QWidget* parent = nullptr);
    ~FormView() override;

    FormEngine& engine() const { return m_engine; }

    // The face, in device pixels; drawn 1:1 on device pixels at the engine's ratio.
    void setBackground(const QImage& face) override;
    QImage background() const { return m_background; }

    // Puts widget at the control's rectangle (logical pixels = twips / 15), takes it as a
    // child and from then on shows and hides it with the control; the control's tooltip
    // becomes the widget's. Mouse moves over the widget run the control's hover rule and
    // its onMouseMove handler (so a form need not also listen to DataGrid::mouseMove).
    void host(QAnyStringView controlName, QWidget* widget);
    QWidget* hosted(QAnyStringView controlName) const;

    // The keyboard of the form: Tab and Shift+Tab move through its chain (the view takes
    // the Qt focus for a painted control, the hosted widget for a real input), Enter and
    // Space run the focused control, Escape the back action; a real mouse move hands
    // over to the mouse. Without one the view takes no keys.
    void setKeyboard(FormKeyboard* keyboard);
    FormKeyboard* keyboard() const { return m_keyboard; }
    // The focus to the stop nearest in the direction (FormKeyboard::move), the Qt focus
    // with it: the arrow keys on a painted control, and a game controller's directions.
    void moveFocus(FormKeyboard::Direction direction);

    // The form's image as it is on screen (face, controls, hosted widgets), in device
    // pixels at the engine's ratio: for printing, and for tests.
    QImage formImage() override;

    // The form's side (FormViewSeam): shown (raised) and hidden in the frame, placed, redrawn,
    // the focus taken unless it lies in the view already, and the inputs made and hosted.
    void showInFront() override;
    void hideForm() override;
    bool isShownInFrame() const override;
    void place(const QRect& logical) override;
    void redraw() override;
    void takeKeyboardFocus() override;
    TextInput& hostTextBox(ControlName control, const InputColours& colours) override;
    ListInput& hostList(ControlName control, const QStringList& items, const InputColours& colours) override;
    GridInput& hostGrid(ControlName control, RecordSet& records) override;
    TextInput* textInput(ControlName control) const override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint devicePoint(const QPointF& logical) const;
    QRectF logicalRect(const Control& c) const;
    void controlChanged(const QString& name);
    void syncWidget(const Control& c);
    void paintControl(QPainter& painter, const Control& c);
    // Tab (forward) or Shift+Tab; true when the key was taken.
    bool tabKey(QKeyEvent* event);
    // The Qt focus to the keyboard's current control.
    void followKeyboard();
    // False when the mouse is where it was (no real move).
    bool mouseMovedTo(const QPointF& global);
    void announceFocus(const QString& name);
    // Tells assistive technology what a change of the control (or the form's showing or
    // hiding, with an empty name) changed: the children the view has, a text read out.
    void announceChange(const QString& name);

    FormEngine& m_engine;
    QImage m_background;
    QHash<QString, QPointer<QWidget>> m_widgets;
    QHash<QObject*, QString> m_widgetNames;  // hosted widget (or its viewport) -> control
    QString m_pressed;                       // control under the last left press
    QPointer<FormKeyboard> m_keyboard;
    QPointF m_lastMouse{-1e9, -1e9};  // global; a "move" to the same place is no move
    // What a reader was last told: the accessible children, and each painted child's name
    // and text.
    QStringList m_announcedChildren;
    struct Announced {
        QString name;
        QString text;
    };
    QHash<QString, Announced> m_announced;
    // A hosted widget hidden while it had the focus, and where Qt put the focus then: the
    // forms hide and show their grid to redraw it, and the focus comes back with it.
    struct HiddenWithFocus {
        QString control;
        QPointer<QWidget> handedTo;
    } m_hiddenWithFocus;
};

}  // namespace platform

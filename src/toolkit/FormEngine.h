// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One engine for every menu form: it turns a FormLayout (the form's tables) into run-time
// controls, finds the control under the mouse, runs the hover rules and the handlers the
// form registers, and cuts the highlight pictures out of the highlighted copy of the face.
// It needs no widgets; platform::FormView draws it and feeds it the mouse.
//
// Positions given to the engine are device pixels of the form's client area (twips per
// device pixel = 15 / devicePixelRatio).

#include "toolkit/Controls.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace platform {

// How the engine is told which control: by a ControlName, checked while the program is
// built (ctl<layout>("Name"), the way the menus' code names its controls), or by any text,
// for a name made at run time (the visual index's "Bild3Text") and for tests. The engine
// finds a ControlName of its own table by its place there, any other by its text.
class ControlRef {
public:
    ControlRef(ControlName name)
        : m_text(QUtf8StringView(name.text().data(), static_cast<qsizetype>(name.text().size()))),
          m_table(name.table()), m_index(name.index()) {}
    template <typename Text>
    requires std::is_constructible_v<QAnyStringView, const Text&> ControlRef(const Text& text) : m_text(text) {}

    QAnyStringView text() const { return m_text; }
    const ControlDesign* table() const { return m_table; }
    int index() const { return m_index; }

private:
    QAnyStringView m_text;
    const ControlDesign* m_table = nullptr;
    int m_index = -1;
};

// Thrown by FormEngine::control for a name the form does not have: a programming error.
struct UnknownControl : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The problems of a form's tables, one sentence each naming the control; empty when the
// tables are sound: unique names, every hover/cut/background name exists, cut names are
// images, and every drawn rectangle lies inside the face (device pixels at the ratio).
QStringList checkLayout(const FormLayout& layout, QSize faceDevicePx, double devicePixelRatio = 1.0);

class FormEngine : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit FormEngine(const FormLayout& layout, QObject* parent = nullptr);

    const FormLayout& layout() const { return m_layout; }
    QString formName() const { return fromTable(m_layout.form); }

    // ---- controls -------------------------------------------------------------------
    bool has(ControlRef name) const;
    Control& control(ControlRef name);  // throws UnknownControl
    const Control& control(ControlRef name) const;
    // In control order, topmost first.
    const std::vector<Control>& controls() const { return m_controls; }

    // Setters emit controlChanged(name) when the value really changes.
    void setVisible(ControlRef name, bool visible);
    void show(ControlRef name) { setVisible(name, true); }
    void hide(ControlRef name) { setVisible(name, false); }
    void setCaption(ControlRef name, const QString& caption);
    void setTag(ControlRef name, const QString& tag);
    void setTooltip(ControlRef name, const QString& tooltip);
    void setPicture(ControlRef name, const QImage& picture);
    void setStretch(ControlRef name, bool stretch);
    void setRect(ControlRef name, const TwipsRect& rect);
    // Asks the view to paint the control again (the toolkit's Refresh).
    void repaint(ControlRef name);

    // ---- handlers (one per control and event; setting again replaces) ---------------
    void onClick(ControlRef name, Handler handler);
    void onDblClick(ControlRef name, Handler handler);
    // Runs after the control's hover rule.
    void onMouseMove(ControlRef name, Handler handler);
    // Runs after the background rule hid `backgroundHides`.
    void onBackgroundMouseMove(Handler handler);
    bool hasClick(ControlRef name) const { return m_click.contains(name.text().toString()); }

    // ---- units ----------------------------------------------------------------------
    void setDevicePixelRatio(double ratio);
    double devicePixelRatio() const { return m_ratio; }
    QRect deviceRect(const Control& c) const;
    QRect deviceRect(ControlRef name) const { return deviceRect(control(name)); }
    QSize clientDeviceSize() const;

    // ---- the mouse (device pixels) --------------------------------------------------
    // The topmost visible control under the point that takes the mouse; nullptr over
    // the bare background. A hot spot is under the point also where the words painted
    // beside its button are (its captionBeside).
    const Control* hitTest(QPoint devicePx) const;
    bool isUnder(const Control& c, QPoint devicePx) const;
    void mouseMove(QPoint devicePx);
    // The view delivers a double click as a click (first press and release) followed by
    // a double click; doubleClick itself runs only the double-click handler.
    void click(QPoint devicePx);
    void doubleClick(QPoint devicePx);
    QString tooltipAt(QPoint devicePx) const;

    // The same events for a named control, as the real widgets (text boxes, lists, the
    // grid) report them, and for tests and handlers that act "as if".
    void mouseMoveOver(ControlRef name);
    void clickOn(ControlRef name);
    void doubleClickOn(ControlRef name);
    void backgroundMouseMove();

    // ---- highlight pictures ---------------------------------------------------------
    // For each name of the cut order, in order: the control's rectangle in device pixels
    // (each value rounded) is cut out of `highlighted` into the control's picture. A
    // rectangle that does not lie inside the copy stops the cut there and returns false;
    // lastCutError() then names the control and the rectangle.
    bool cutHighlights(const QImage& highlighted);
    bool cut(ControlRef name, const QImage& highlighted);
    QString lastCutError() const { return m_cutError; }
    QStringList cutOrder() const { return m_cutOrder; }
    // Lets go of the pictures cut (a form at the back; cutHighlights puts them back).
    void dropCutPictures();
    QStringList backgroundHides() const { return m_backgroundHides; }
    // The images the hover rules show, each once, in the rules' order.
    QStringList hoverImages() const;
    // The image the hover rule of a control shows; empty when it has none.
    QString hoverImageOf(ControlRef over) const { return m_rules.value(over.text().toString()).shows; }
    // The visible cross that marks the control's action unavailable (a cross whose
    // rectangle holds the middle of the control's); nullptr when none shows.
    const Control* crossOver(ControlRef name) const;

Q_SIGNALS:
    // Something visible about the control changed (visibility, caption, picture, ...).
    void controlChanged(const QString& name);
    // The control moved: old and new rectangle need painting.
    void controlMoved(const QString& name, const TwipsRect& oldRect);

private:
    struct Rule {
        QString shows;
        QStringList hides;
    };
    int indexOf(ControlRef name) const;  // -1 when unknown
    Control& at(ControlRef name);
    void applyRule(const QString& over);
    void takeCaptionsBeside();
    static void run(const QHash<QString, Handler>& handlers, const QString& name);

    FormLayout m_layout;
    std::vector<Control> m_controls;
    QHash<QString, int> m_index;
    std::vector<int> m_fromTable;  // a table place's control (-1 for a name that stood twice)
    QHash<QString, Rule> m_rules;
    QStringList m_backgroundHides;
    QStringList m_cutOrder;
    QHash<QString, Handler> m_click, m_dblClick, m_mouseMove;
    Handler m_backgroundMove;
    double m_ratio = 1.0;
    QString m_cutError;
};

}  // namespace platform

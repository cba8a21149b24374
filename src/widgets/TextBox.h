// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A text box: a line edit whose text set from code raises change() at once, before the
// setter returns, and only when the text really changes; typing raises it as well. It
// takes at most MaxLength characters, as the text boxes of old had a limit: more than any
// catalog value holds (texts of 255 characters, descriptions of a few thousand), and so
// never a search text that could find something. Text pasted, dropped or typed beyond it
// is cut, and a note at the box says so.

#include "toolkit/FormViewSeam.h"

#include <QLineEdit>

namespace platform {

class TextBox : public QLineEdit, public TextInput {
    Q_OBJECT
public:
    static constexpr int MaxLength = 8192;

    explicit TextBox(QWidget* parent = nullptr);

    // The note shown when a text was cut to the limit.
    static QString cutNote();

    QString text() const override { return QLineEdit::text(); }
    void setText(const QString& text) override;

    // Gives the box the input focus; false when it cannot take it (the box or its form
    // is hidden, or it is disabled), like the toolkit's error.
    bool takeFocus() override;
    void onChange(std::function<void()> handler) override;

    // Black background and yellow text, as the search boxes have.
    void setColours(const QColor& background, const QColor& text);

Q_SIGNALS:
    void change();

private:
    QString m_notified;  // the text the last change() was raised for
};

}  // namespace platform

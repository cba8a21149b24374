// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TextBox.h"

#include "widgets/BoxLook.h"

namespace platform {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setFont(boxFont());
    // textChanged comes for typing and for setText, synchronously.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == m_notified) return;
        m_notified = t;
        Q_EMIT change();
    });
}

void TextBox::setText(const QString& text) { QLineEdit::setText(text); }

bool TextBox::takeFocus() {
    if (!isVisible() || !isEnabled() || focusPolicy() == Qt::NoFocus) return false;
    setFocus(Qt::OtherFocusReason);
    return true;
}

void TextBox::onChange(std::function<void()> handler) { connect(this, &TextBox::change, this, std::move(handler)); }

void TextBox::setColours(const QColor& background, const QColor& text) { setBoxColours(*this, background, text); }

}  // namespace platform

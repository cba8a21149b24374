// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TextBox.h"

#include "widgets/BoxLook.h"

#include <QToolTip>

namespace platform {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setFont(boxFont());
    setMaxLength(MaxLength);
    // Comes for every way in (keys, paste, drop) once the box cut what came in.
    connect(this, &QLineEdit::inputRejected, this,
            [this] { QToolTip::showText(mapToGlobal(QPoint(0, height())), cutNote(), this); });
    // textChanged comes for typing and for setText, synchronously.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t == m_notified) return;
        m_notified = t;
        Q_EMIT change();
    });
}

QString TextBox::cutNote() {
    return QStringLiteral("De tekst is ingekort tot %1 tekens: een langere zoektekst vindt niets.").arg(MaxLength);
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

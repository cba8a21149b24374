#include "platform/widgets/TextBox.h"

namespace platform {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    // The toolkit's default face, MS Sans Serif 8.25 pt, at 96 dpi.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    setFont(f);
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

void TextBox::setColours(const QColor& background, const QColor& text) {
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Text, text);
    setPalette(p);
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/real/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

void QtClipboard::clear() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear(QClipboard::Clipboard);
}

void QtClipboard::setText(const QString& text) {
    // setText offers the text as text/plain only, nothing rich.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text, QClipboard::Clipboard);
}

}  // namespace platform

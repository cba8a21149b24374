// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/RealMessageBoxes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <utility>

namespace platform {

namespace {

struct ButtonChoice {
    int answer;                                                    // box::Yes, ...
    QMessageBox::StandardButton standard = QMessageBox::NoButton;  // translated by Qt
    const char* ownText = nullptr;                                 // Dutch text Qt has no button for
};

QList<ButtonChoice> buttonsFor(int style) {
    using namespace box;
    switch (style & 0xF) {
    case 1: return {{Ok, QMessageBox::Ok}, {Cancel, QMessageBox::Cancel}};
    case 2: return {{Abort, QMessageBox::Abort}, {Retry, QMessageBox::Retry}, {Ignore, QMessageBox::Ignore}};
    case 3: return {{Yes, QMessageBox::Yes}, {No, QMessageBox::No}, {Cancel, QMessageBox::Cancel}};
    case 4: return {{Yes, QMessageBox::Yes}, {No, QMessageBox::No}};
    case 5: return {{Retry, QMessageBox::Retry}, {Cancel, QMessageBox::Cancel}};
    case 6:
        return {{Cancel, QMessageBox::Cancel},
                {TryAgain, QMessageBox::NoButton, "Opnieuw proberen"},
                {Continue, QMessageBox::NoButton, "Doorgaan"}};
    default: return {{Ok, QMessageBox::Ok}};
    }
}

QMessageBox::Icon iconFor(int style) {
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int defaultIndexFor(int style) { return (style & 0x300) >> 8; }

// The answer when the box is closed without a button: Cancel where there is one, else
// the answer of the only or last button (No for Yes/No), so closing never says Yes.
int closedAnswer(const QList<ButtonChoice>& choices) {
    for (const ButtonChoice& s : choices)
        if (s.answer == box::Cancel) return box::Cancel;
    return choices.last().answer;
}

// The window manager cuts a title wider than the box ("Geen ZIP-prog... ma gevonden"):
// the box is made as wide as its title in the title font, plus room for the title bar's
// icon and buttons. QMessageBox sizes itself to its text, so the width goes in as a
// spacer below everything else.
void keepTitleInView(QMessageBox& dialog, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    const int width = titleBarWidth(title, dialog.logicalDpiX());
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

int titleBarWidth(const QString& title, int dpi) {
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // Icon, close, maximise and minimise buttons and the gaps of a usual title bar at 96 dpi.
    constexpr int DecorationAt96Dpi = 160;
    return metrics.horizontalAdvance(title) + DecorationAt96Dpi * dpi / 96;
}

int RealMessageBoxes::show(const QString& message, int style, const QString& title) {
    if (m_beforeEachBox) m_beforeEachBox();
    QMessageBox dialog(iconFor(style), title, message, QMessageBox::NoButton, QApplication::activeWindow());
    const QList<ButtonChoice> choices = buttonsFor(style);
    QList<std::pair<QAbstractButton*, int>> answers;
    for (const ButtonChoice& choice : choices) {
        QPushButton* button = nullptr;
        if (choice.ownText) {
            button = new QPushButton(QString::fromUtf8(choice.ownText), &dialog);
        } else {
            // Qt's own (translated) text for the standard button, but not its place.
            button = dialog.addButton(choice.standard);
            dialog.removeButton(button);
        }
        // One role for all buttons: every desktop layout (Windows, KDE, GNOME, macOS)
        // orders the roles its own way but keeps this one in the order it is given, and
        // the style code gives the order itself (Cancel, Try Again, Continue).
        dialog.addButton(button, QMessageBox::ActionRole);
        answers.append({button, choice.answer});
    }
    const int defaultIndex = defaultIndexFor(style);
    if (defaultIndex < answers.size())
        dialog.setDefaultButton(static_cast<QPushButton*>(answers.at(defaultIndex).first));
    const int onClose = closedAnswer(choices);
    for (const auto& [button, answer] : answers)
        if (answer == onClose) dialog.setEscapeButton(button);
    keepTitleInView(dialog, title);

    dialog.exec();
    for (const auto& [button, answer] : answers)
        if (dialog.clickedButton() == button) return answer;
    return onClose;
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
// The start benchmark's yardstick: a bare Qt window with the main menu's title and size
// (720 x 540 at 96 dpi) and nothing in it, started and shown as the program shows its frame.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Korvalis - Hoofdmenu"));
    window.setFixedSize(720, 540);
    window.show();
    return app.exec();
}

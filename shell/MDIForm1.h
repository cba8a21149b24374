// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/Context.h"
#include "shell/FrameSizeLock.h"

#include <QWidget>

#include <array>
#include <memory>

namespace shell {

class MenuForm;
class Form0;
class Navigation;

// The frame window. It hosts the four menu forms as child windows in its client area,
// which is held at the forms' client area (10824 x 8472 twips): the window manager draws
// the decoration, so the outer sizes of the size lock are kept as logical values only.
class MDIForm1 : public QWidget {
    Q_OBJECT
public:
    explicit MDIForm1(Context& context);
    ~MDIForm1() override;

    // Start of the program: size, load the main menu, show it.
    void MDIForm_Load();

    // The menu forms by number 0..3; the form is loaded on this first use.
    MenuForm& form(int index);
    // The form without loading it.
    MenuForm& formUnloaded(int index) { return *m_forms[static_cast<size_t>(index)]; }
    bool isLoaded(int index) const;

    QWidget* clientArea() const { return m_client; }
    void setCaption(const QString& caption);
    // Places all four menu forms at the same position (twips) in the client area.
    void moveAllForms(QPoint topLeftTwips);

    // The form in front; true when that changed (the form then runs its activation).
    bool makeActive(MenuForm* form);
    void formHidden(MenuForm* form);
    MenuForm* activeForm() const { return m_active; }

    QSize outerSizeTwips() const { return m_outerTwips; }
    WindowState state() const;

    // The whole client area in logical pixels: the form's client area rounded up.
    static QSize clientSizeLogical();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MDIForm_Resize();

    Context& m_ctx;
    QWidget* m_client = nullptr;
    QSize m_outerTwips = FrameSizeLock::LoadSize;
    std::array<std::unique_ptr<MenuForm>, 4> m_forms;
    MenuForm* m_active = nullptr;
    std::unique_ptr<Navigation> m_navigation;  // the hot spots between the menus
};

}  // namespace shell

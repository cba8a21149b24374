// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "services/Services.h"
#include "model/state/Context.h"
#include "menus/Frame.h"
#include "menus/FrameSizeLock.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace platform {
class ControllerInput;
}

namespace shell {

class MenuForm;
class Form0;
class Navigation;

// The frame window. It hosts the four menu forms as child windows in its client area,
// which is held at the size of the face (720 x 540 device pixels, 902 x 677 at 125 %):
// the outer size of 10845 x 8505 twips less a Windows frame's border and title bar
// leaves just the face. The window manager draws the decoration, so the outer sizes of
// the size lock are kept as logical values only. The forms keep their own client area
// (10824 x 8472 twips); the frame shows the face part of it.
class MDIForm1 : public QWidget, public Frame {
    Q_OBJECT
public:
    explicit MDIForm1(Context& context);
    ~MDIForm1() override;

    // Start of the program: size, load the main menu, show it.
    void MDIForm_Load();
    // Runs `work` on the turn of the event loop after the frame's first paint, with the
    // other forms' building: what the main menu's first look does not need.
    void afterFirstPaint(std::function<void()> work);

    // The menu's form; the form is loaded on this first use.
    MenuForm& form(Menu menu) override;
    // The form without loading it. The main menu's form is built with the frame, the
    // others (all three) on the first use of one of them or right after the frame's first
    // paint, whichever comes first.
    MenuForm& formUnloaded(Menu menu) override;
    bool isLoaded(Menu menu) const;

    QWidget* clientArea() const { return m_client; }
    std::unique_ptr<platform::FormViewSeam> makeView(platform::FormEngine& engine, platform::FormKeyboard& keyboard,
                                                     const QString& name) override;
    void setCaption(const QString& caption) override;
    // Places all four menu forms at the same position (twips) in the client area.
    void moveAllForms(QPoint topLeftTwips) override;

    // The form in front; true when that changed (the form then runs its activation).
    bool makeActive(MenuForm* form) override;
    void formHidden(MenuForm* form) override;
    MenuForm* activeForm() const { return m_active; }

    QSize outerSizeTwips() const { return m_outerTwips; }
    WindowState state() const;

    // The face in device pixels, and the frame's client area in logical pixels that Qt
    // makes that many device pixels, on a screen with that scaling.
    static QSize faceSizeDevice(double devicePixelRatio);
    static QSize frameClientLogical(double devicePixelRatio);

    // The first showing maps the window before its client area with the menus' views is
    // shown: Qt's accessibility bridge connects to the session bus at the first widget
    // shown (milliseconds; more where there is no session bus and D-Bus tries to start
    // one), and so it does while the window manager maps the window rather than before.
    // The first paint, in the event loop, shows them all.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A CD image dropped on the window goes into the first drive without a disc.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void MDIForm_Resize();
    void buildForm(Menu menu);
    // Builds the forms not built yet, in the order of the menus.
    void buildAllForms();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Context& m_ctx;
    QWidget* m_client = nullptr;
    bool m_shownOnce = false;
    QSize m_outerTwips = FrameSizeLock::LoadSize;
    QSize m_faceDevice;
    QSize m_frameClient;
    std::array<std::unique_ptr<MenuForm>, AllMenus.size()> m_forms;  // by menuIndex; empty until built
    QPoint m_formsTopLeftTwips{0, 0};  // where moveAllForms put the forms; a form built later goes there too
    bool m_waitingForFirstExpose = false;
    std::vector<std::function<void()>> m_afterFirstPaint;
    MenuForm* m_active = nullptr;
    // A second after a form went, when the menu in front has settled, the heap's free pages
    // go back to the system (what the form let go of, see platform::returnFreeHeap).
    QTimer* m_returnFreeHeap = nullptr;
    std::unique_ptr<Navigation> m_navigation;                      // the hot spots between the menus
    std::unique_ptr<platform::ControllerInput> m_controllerInput;  // the game controllers' actions
};

}  // namespace shell

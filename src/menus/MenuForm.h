// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/FormEngine.h"
#include "toolkit/FormKeyboard.h"
#include "toolkit/FormViewSeam.h"
#include "services/Services.h"
#include "model/state/Context.h"
#include "model/state/Menu.h"
#include "menus/Frame.h"
#include "menus/FrameSizeLock.h"
#include "toolkit/skin/ScreenClass.h"

#include <QObject>
#include <QPoint>

#include <map>
#include <memory>

namespace shell {

// What every menu form shares: its controls (driven by the form engine from the form's
// tables) and its view, loaded on first use and then for good, shown and hidden inside
// the frame, placed in twips, the face, the highlight cut, the activation step and the
// size lock. Each menu (Form0 .. Form3) adds its handlers.
class MenuForm : public QObject {
    Q_OBJECT
public:
    MenuForm(const platform::FormLayout& layout, Context& context, Frame& frame);
    ~MenuForm() override;

    // Which of the four menus this form is; its name ("Form0" .. "Form3") comes from it.
    Menu menu() const { return m_menu; }
    const QString& name() const { return m_name; }
    // Whether this form came to the front last: the one AktuellesFormular names, which its
    // activation records.
    bool isInFront() const { return m_ctx.state.AktuellesFormular == m_name; }
    const QString& caption() const { return m_caption; }

    bool isLoaded() const { return m_loaded; }
    // Runs Form_Load the first time; afterwards does nothing.
    void load();
    // Loads the form if needed, brings it to the front and runs its activation.
    void show();
    void hide();
    bool isVisible() const;

    QPoint positionTwips() const { return m_positionTwips; }
    void setPositionTwips(QPoint topLeft);
    WindowState windowState() const { return m_state; }
    void setWindowState(WindowState state);
    // Outer size in twips as the form reports it (the size lock keeps it).
    QSize outerSizeTwips() const { return m_outerTwips; }

    platform::FormEngine& controls() { return m_engine; }
    const platform::FormEngine& controls() const { return m_engine; }
    // The view that draws the face, routes the mouse and hosts the inputs (the frame makes it).
    platform::FormViewSeam* view() const { return m_view.get(); }
    // Tab, Enter, Space and Escape on the form (the view feeds it the keys).
    platform::FormKeyboard& keyboard() { return m_keyboard; }
    skin::FaceSet faceSet() const { return m_faceSet; }
    // The highlighted copy of the face, from which the highlight pictures are cut: read
    // again, as the form lets go of it once they are cut.
    QImage highlightedFace() const;

    // Form_Unload: false cancels the unload. The list forms ask the exit question (Yes
    // ends the program); the main and detail menus add their own rules.
    virtual bool Form_Unload();

    // Refreshes the item actions for the form's current item and ends with the drive
    // indicators; on the main menu it is the drive check alone.
    virtual void Restart() { DriveButtonCheck(); }
    // Shows the two drive indicators of the form as the CDs lie now: the list forms copy
    // the main menu's; the main menu looks at the drives.
    virtual void DriveButtonCheck();
    // The tick of the form's CD timer: the drive check, then (on a change of the
    // indicators) the refresh the form's timing asks for.
    void CD_Check_starten_Timer();

    // The program that opens the current item's home-page shortcut (item availability
    // finds it; the detail menu's link starts it). Empty when there is none.
    QString HomepageProgramm;

    // A timer of the form, made on first use: ticks run `handler` while the interval is
    // not 0 (tests drive them by name through the platform's timer factory).
    platform::Timer& timer(const QString& name);

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() { activationStep(true); }

    // First part of every Form_Activate: AktuellesFormular, Bildschirmhoehe and the
    // small-screen position; the frame caption too when setCaptionNow.
    void activationStep(bool setCaptionNow);
    void setFrameCaption();
    void Form_Resize();
    // Runs in each CD timer tick right after DriveButtonCheck (the main menu's ZIP check).
    virtual void afterDriveButtonCheck() {}
    // What a form lets go of beyond its face when it goes to the back, and makes again
    // when it comes to the front (before its activation).
    virtual void letGoAtTheBack() {}
    virtual void makeAgainInFront() {}

    // The skin choice: the face set by the form's outer height, then the background and
    // the highlighted copy. False, with a message on stderr, when a face cannot be loaded.
    bool chooseSkin();
    // Cuts the highlight pictures of the form's cut list out of the highlighted copy;
    // false when a rectangle does not lie inside it (lastCutError() says which).
    bool cutHighlightImages();
    QString lastCutError() const { return m_engine.lastCutError(); }

    Context& m_ctx;
    Frame& m_frame;

private:
    void placeView();
    // A list form that comes to the front makes the item in its own Leitzahl box (when it
    // holds one) the current item again and refreshes its item actions.
    void takeBackCurrentItem();
    void takeKeyboardFocus();
    // The CD timer runs from the moment the form is loaded.
    void startCdCheck();

    // Enter in the search boxes and on a grid row: the detail of the current item at once.
    void openDetailByEnter();

    platform::FormEngine m_engine;
    platform::FormKeyboard m_keyboard{m_engine};
    std::unique_ptr<platform::FormViewSeam> m_view;
    QImage m_highlighted;      // from the skin choice until the highlights are cut
    bool m_hasFace = false;    // the skin choice gave the view its face
    bool m_faceLetGo = false;  // the form is hidden and its view has no face until it is shown
    skin::FaceSet m_faceSet = skin::FaceSet::Normal;
    Menu m_menu;
    QString m_name;
    QString m_caption;
    bool m_loaded = false;
    bool m_loading = false;
    QPoint m_positionTwips{0, 0};
    WindowState m_state = WindowState::Normal;
    QSize m_outerTwips{10920, 8520};
    std::map<QString, std::unique_ptr<platform::Timer>> m_timers;
};

}  // namespace shell

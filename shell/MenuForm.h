#pragma once

#include "shell/Context.h"
#include "shell/FrameSizeLock.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace shell {

class MDIForm1;

// What every menu form shares: loaded on first use and then for good, shown and hidden
// inside the frame, placed in twips, the activation step and the size lock. Each menu
// (Form0 .. Form3) adds its controls and handlers.
class MenuForm : public QObject {
    Q_OBJECT
public:
    MenuForm(QString name, QString caption, Context& context, MDIForm1& frame);
    ~MenuForm() override;

    const QString& name() const { return m_name; }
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

    QWidget* view() const { return m_view; }

    // Form_Unload: false cancels the unload.
    virtual bool Form_Unload() { return true; }

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() { activationStep(true); }

    // First part of every Form_Activate: AktuellesFormular, Bildschirmhoehe and the
    // small-screen position; the frame caption too when setCaptionNow.
    void activationStep(bool setCaptionNow);
    void setFrameCaption();
    void Form_Resize();

    // Replaces the placeholder view by the form's own (done once, in the constructor of
    // the derived form).
    void setView(QWidget* view);

    Context& m_ctx;
    MDIForm1& m_frame;

private:
    void placeView();

    QString m_name;
    QString m_caption;
    bool m_loaded = false;
    bool m_loading = false;
    QPoint m_positionTwips{0, 0};
    WindowState m_state = WindowState::Normal;
    QSize m_outerTwips{10920, 8520};
    QPointer<QWidget> m_view;
};

}  // namespace shell

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "menus/ListForm.h"
#include "toolkit/FormViewSeam.h"
#include "menus/visualindex/PagePictures.h"

namespace visualindex {

// When the picture page is rebuilt after each trigger (a new trigger replaces the
// pending rebuild).
namespace rebuildDelay {
constexpr int AtLoad = 500;
constexpr int Scroll = 100;
constexpr int CategoryList = 100;
constexpr int ByCd = 100;
constexpr int SearchMenuOrder = 50;
}  // namespace rebuildDelay

constexpr int PictureFrames = 7;

// The visual index: seven screenshots at a time above a small grid that is the master.
// The frames show the grid's visible rows from its top row down; scrolling, the category
// lists, the CD hot spots and the search menu's order schedule a rebuild of the page a
// moment later; a picture or a grid row makes its item the current one.
class Form2 : public shell::ListForm {
    Q_OBJECT
public:
    Form2(shell::Context& context, shell::Frame& frame);
    ~Form2() override;

    void Restart() override;

    platform::PictureCache& pictureCache() { return m_pagePictures.cache(); }
    ScreenshotPrefetch& prefetch() { return m_pagePictures.prefetcher(); }

    // The one size every screenshot is decoded at: a frame's picture in device pixels.
    QSize pictureDecodeSize() const;

    // The handlers, run by the controls and timers (and callable as the program runs them).
    void Form_MouseMove();
    void DBGrid_RowColChange();
    // The user moved the grid's page: its scroll bar, the wheel, or a key that scrolls
    // (Page Down, Home, Down on the last row shown ...; the grid raises it for each).
    void DBGrid_Scroll();
    void DBGrid_DblClick();
    void Kategorieauswahl_Click();
    void Kategorieauswahl1_Click();
    void CD1Aufrufen_Click();
    void CD2Aufrufen_Click();
    void ProduktAufrufen_Click();
    void Leitzahl_Change();
    void SetFirstEintragTimer_Timer();
    // The picture page, built from the grid's visible rows.
    void BildseiteAufbauen();
    // The picture of frame i (1..7).
    void BildPicture_Click(int i);
    void BildPicture_DblClick(int i);
    void BildPicture_MouseMove(int i);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void createInputs();
    void bindRecord();
    void connectHandlers();
    // The rebuild of the picture page in `ms`, replacing any rebuild still pending.
    void scheduleRebuild(int ms);
    // Writes the hidden item number box; a change of its text runs Leitzahl_Change.
    void setLeitzahl(const QString& itemNumber);
    // The item becomes current by the name shown: AktuellesProgramm and the tooltips of
    // the two item actions.
    void nameCurrentProgram(const QString& programName, const QString& readmePrefix);
    // Steps 1 to 4 of a click on frame i.
    void selectFrame(int i);
    void byCd(const QString& sql, platform::ControlName highlight);
    void prefetchNextPage();

    PagePictures m_pagePictures;
};

}  // namespace visualindex

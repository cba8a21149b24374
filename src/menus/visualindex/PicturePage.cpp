// SPDX-License-Identifier: GPL-3.0-or-later
// The visual index's picture page: the seven frames built from the grid's visible rows,
// and what the pictures do under the mouse (hover, click, double click).

#include "model/catalog/ItemPaths.h"
#include "services/cd/CdLookup.h"
#include "menus/Navigation.h"
#include "menus/visualindex/Form2.h"
#include "menus/visualindex/VisualIndexLayout.h"

namespace visualindex {

using platform::ctl;

namespace {

const QString Work = QStringLiteral("Work");
const QString NotChanged = QStringLiteral("0");
const QString DoubleClickHint = QStringLiteral("    Naar het detailvenster via een dubbelklik");

// Grid columns the page reads.
constexpr int ProgramNameColumn = 0;
constexpr int ItemNumberColumn = 6;

static_assert(std::size(framePictures) == PictureFrames && std::size(frameTexts) == PictureFrames);
// Frame i (1 .. PictureFrames): its picture and its hidden label.
platform::ControlName pictureOfFrame(int i) {
    Q_ASSERT(i >= 1 && i <= PictureFrames);
    return framePictures[i - 1];
}
platform::ControlName textOfFrame(int i) {
    Q_ASSERT(i >= 1 && i <= PictureFrames);
    return frameTexts[i - 1];
}

// Sets the busy mark for the time of one build, and clears it however the build ends.
class BuildingMark {
public:
    explicit BuildingMark(QString& status) : m_status(status) { m_status = Work; }
    ~BuildingMark() { m_status.clear(); }
    BuildingMark(const BuildingMark&) = delete;
    BuildingMark& operator=(const BuildingMark&) = delete;

private:
    QString& m_status;
};

}  // namespace

QString Form2::screenshotPath(const QString& itemNumber) {
    shell::AppState& s = m_ctx.state;
    const platform::FileSystem& fs = m_ctx.platform.fileSystem;
    const bool found =
        cd::DateiAufCdSuchen(s, fs, catalog::itemPath(itemNumber, catalog::ItemFile::PictureDirScreenshot)) ||
        cd::DateiAufCdSuchen(s, fs, catalog::itemPath(itemNumber, catalog::ItemFile::Screenshot));
    return found ? s.GefundenerPfad : QString();
}

QImage Form2::framePicture(const QString& screenshot) {
    // A file that is there but cannot be read or decoded shows the placeholder as well.
    const QImage shot = screenshot.isEmpty() ? QImage() : m_pictures.picture(screenshot, pictureDecodeSize());
    return shot.isNull() ? m_placeholder : shot;
}

void Form2::BildseiteAufbauen() {
    platform::FormEngine& c = controls();
    shell::AppState& s = m_ctx.state;
    c.setCaption(ctl<visualIndexLayout>("DBGridTester"), QString::number(m_grid->visibleRowCount()));
    if (s.BildseiteStatus == Work) return;  // a build is under way
    const BuildingMark building(s.BildseiteStatus);

    for (int i = 1; i <= PictureFrames; ++i) c.hide(pictureOfFrame(i));
    const int n = c.control(ctl<visualIndexLayout>("DBGridTester")).caption.toInt();
    // The frames' screenshots are looked up first, so that those not decoded yet are
    // decoded side by side.
    QStringList screenshots;
    for (int i = 1; i <= PictureFrames && i <= n; ++i)
        screenshots.append(screenshotPath(m_grid->cellText(m_grid->visibleRow(i - 1), ItemNumberColumn)));
    m_pictures.prefetchAll(screenshots, pictureDecodeSize());
    for (int i = 1; i <= PictureFrames && i <= n; ++i) {
        if (i == 1 && s.CdGewechselt == NotChanged) setLeitzahl(m_grid->cellText(m_grid->topRow(), ItemNumberColumn));
        const int row = m_grid->visibleRow(i - 1);
        const platform::ControlName label = textOfFrame(i);
        const platform::ControlName picture = pictureOfFrame(i);
        c.setCaption(label, m_grid->cellText(row, ProgramNameColumn));
        c.setTag(label, m_grid->cellText(row, ItemNumberColumn));
        c.setPicture(picture, framePicture(screenshots[i - 1]));
        const QString programName = c.control(label).caption;
        c.setTooltip(label, programName);
        c.setTooltip(picture, programName + DoubleClickHint);
        c.show(picture);
        c.repaint(picture);
    }

    if (s.CdGewechselt == NotChanged) {
        // Frame 1's item, also when no frame was filled: then the page before's.
        const platform::Control& frame1 = c.control(ctl<visualIndexLayout>("Bild1Text"));
        s.AktuelleLeitzahl = frame1.tag;
        c.setTooltip(ctl<visualIndexLayout>("Readme"), QStringLiteral("Infobestand van  ") + frame1.tooltip);
        c.setTooltip(ctl<visualIndexLayout>("Installieren"), QStringLiteral("Installatie van ") + frame1.tooltip);
        c.setCaption(ctl<visualIndexLayout>("AktuellesProgramm"), frame1.tooltip);
        c.setTag(ctl<visualIndexLayout>("AktuellesProgramm"), frame1.tooltip);
        setLeitzahl(frame1.tag);
    }
    Restart();
    prefetchNextPage();
}

void Form2::prefetchNextPage() {
    const int top = m_grid->topRow();
    if (top < 0) return;
    QStringList items;
    for (int row = top + PictureFrames; row < top + 2 * PictureFrames && row < m_data1.rowCount(); ++row)
        items << m_data1.text(row, catalog::Field::Leitzahl);
    if (!items.isEmpty())
        m_prefetch.request(m_ctx.state.CdLaufwerk1, m_ctx.state.CdLaufwerk2, items, pictureDecodeSize());
}

// ---- selection ------------------------------------------------------------------------------

void Form2::BildPicture_MouseMove(int i) {
    // The hover rule has lit this frame and turned the others (and for frame 5 the
    // Produkt highlight) off.
    controls().setCaption(ctl<visualIndexLayout>("AktuellesProgramm"), controls().control(textOfFrame(i)).tooltip);
}

void Form2::selectFrame(int i) {
    const platform::Control& label = controls().control(textOfFrame(i));
    const QString itemNumber = label.tag;
    const QString programName = label.tooltip;
    m_ctx.state.AktuelleLeitzahl = itemNumber;
    setLeitzahl(itemNumber);
    nameCurrentProgram(programName, QStringLiteral("Infobestand van "));
}

void Form2::BildPicture_Click(int i) {
    selectFrame(i);
    m_grid->setCurrentVisibleRow(i - 1);  // visible already: the grid does not scroll
}

void Form2::BildPicture_DblClick(int i) {
    selectFrame(i);
    shell::Navigation::startDetailDelay(*this);
}

}  // namespace visualindex

// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaceDesigns.h"

#include "toolkit/PaintedCaptions.h"
#include "model/state/Menu.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

namespace facepainter {

namespace {

// The main menu's welcome heading repeats the RGB values of fieldCaption as a literal of its own,
// so a change of the gold here does not reach that heading.
const QColor fieldCaption(242, 193, 78);
const QColor bodyText(210, 224, 242);
const QColor rowCaption(150, 172, 204);

// The words the face paints for a button (PaintedCaptions.h); a button of the design
// without its words is a fault in the design.
const PaintedCaption& paintedOf(const Canvas& c, std::string_view highlight) {
    // The lookup needs both the form and the control's name, since the same control name occurs on
    // several forms. A miss comes back as a null pointer and becomes an exception, which passes
    // out through paintForm and paintFace, so no half-painted image is returned.
    const PaintedCaption* caption = paintedCaptionOf(c.layout().form, highlight);
    if (!caption)
        throw std::invalid_argument("no painted caption for " + std::string(highlight) + " on " +
                                    std::string(c.layout().form));
    return *caption;
}

// Goes through paintedOf, so a button without an entry throws here before anything of it is drawn.
// The table's text is decoded as UTF-8.
QString painted(const Canvas& c, std::string_view highlight) { return QString::fromUtf8(paintedOf(c, highlight).text); }

// Takes the four edges, unlike QRectF's own constructor, which takes a width and a height. In
// normal pixels span(88, 102, 334, 446) is 246 wide and 344 high.
QRectF span(double left, double top, double right, double bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The control's field caption (PaintedCaptions.h) in the strip just above it.
void captionAbove(Canvas& c, std::string_view control, double gap = tw(3)) {
    // An empty text is how the lookup shows that the control has no field caption on this form; it
    // is refused here, so a misspelt control name cannot pass as a blank strip.
    const QString text = paintedFieldCaption(c.layout().form, control);
    if (text.isEmpty())
        throw std::invalid_argument("no field caption for " + std::string(control) + " on " +
                                    std::string(c.layout().form));
    const QRectF r = c.rectOf(control);
    // The strip is 14 pixels high and ends `gap` above the control: with its top at 100 and the
    // default gap of 3 it runs from 83 to 97. It starts 2 pixels left of the control and ends 38
    // to the right of it, which leaves room for a caption wider than a narrow control.
    c.caption(QRectF(r.left() - tw(2), r.top() - gap - tw(14), r.width() + tw(40), tw(14)), text,
              Qt::AlignLeft | Qt::AlignVCenter, 11, true, fieldCaption);
}

// The four item actions along the lower edge of the three list menus.
void actionRow(Canvas& c, bool withDetail) {
    c.button("InstallHighlight", ButtonShape::Pill, Icon::Install, painted(c, "InstallHighlight"));
    c.button("ReadmeHighlight", ButtonShape::Pill, Icon::Info, painted(c, "ReadmeHighlight"));
    c.button("Drucken", ButtonShape::Pill, Icon::Print, painted(c, "Drucken"));
    c.button("zuruck", ButtonShape::Pill, Icon::Back, painted(c, "zuruck"));
    // The detail menu passes false and so never looks up Detail1. On the search menu and the
    // visual index the name needs both a control and a painted caption.
    if (withDetail) c.button("Detail1", ButtonShape::Pill, Icon::Detail, painted(c, "Detail1"));
}

// The strip behind the round buttons: from the first to the last of them.
void navigationStrip(Canvas& c, std::initializer_list<std::string_view> buttons) {
    // A null QRectF united with another gives that other one, so the first name sets the rectangle
    // and each further one widens it. Naming the outermost buttons is enough; one placed beyond
    // them would stick out of the strip. Only left and width come from the controls: the strip
    // always runs from 471 to 538 pixels, within the face's height of 540.
    QRectF all;
    for (std::string_view name : buttons) all |= c.rectOf(name);
    c.panel(QRectF(all.left() - tw(10), tw(471), all.width() + tw(20), tw(67)));
}

void footer(Canvas& c, const QString& text) {
    // The text is set against the right edge at 380 + 296 = 676 pixels, which is also the right
    // edge of the main menu's welcome panel.
    c.caption(QRectF(tw(380), tw(490), tw(296), tw(30)), text, Qt::AlignRight | Qt::AlignVCenter, 10, false,
              QColor(120, 150, 190));
}

void driveBadges(Canvas& c) {
    c.driveBadge("CD1_InDrive", QStringLiteral("1"));
    c.driveBadge("CD2_InDrive", QStringLiteral("2"));
}

}  // namespace

void paintMainMenu(Canvas& c) {
    // Painting order is stacking order: the background comes first, then each panel, then what
    // stands on it. The other three menus keep the same order.
    c.background(QStringLiteral("Hoofdmenu"));

    // the services, one button and its name per row
    c.panel(span(tw(88), tw(102), tw(334), tw(446)), QStringLiteral("Menu"));
    struct Row {
        std::string_view highlight;
        Icon icon;
    };
    // Each name serves twice, as the control whose rectangle places the button and as the key of
    // its painted caption. The order of the rows has no effect on the places, which come from the
    // form's layout.
    const Row rows[] = {
        {"VisuellerIndex", Icon::Thumbnails}, {"SuchenPfeil", Icon::Search},  {"TulmixInstHighlight", Icon::Install},
        {"TulmixHelp", Icon::Help},           {"DLL_INSTALL", Icon::Package}, {"BrowserBeenden", Icon::Power},
    };
    // The name beside each square button is set as a plain, quieter caption, so that it
    // reads as the button's label and not as a second button; it answers the mouse as its
    // button does, in the rectangle it is drawn in.
    for (const Row& row : rows) {
        c.button(row.highlight, ButtonShape::Square, row.icon);
        const PaintedCaption& name = paintedOf(c, row.highlight);
        // The button above was drawn without text, so this caption is its only label. An entry
        // with no place beside its button gives no rectangle to draw in and is refused.
        if (!name.standsBeside())
            throw std::invalid_argument("no place beside its button for the caption of " + std::string(row.highlight));
        // These values are twips already; passing them through tw() would enlarge them 15 times.
        const platform::TwipsRect& r = name.beside;
        c.caption(QRectF(r.left, r.top, r.width, r.height), QString::fromUtf8(name.text),
                  Qt::AlignLeft | Qt::AlignVCenter, 12, false, rowCaption);
    }

    // the welcome text
    const QRectF welcome = span(tw(360), tw(102), tw(676), tw(446));
    // The rectangles below are fixed numbers and do not follow this panel. The paragraph, for
    // instance, spans 382 to 660 across and 194 to 434 down, inside the panel's 360 to 676 and 102
    // to 446, so moving the panel means moving them too.
    c.panel(welcome);
    c.drawIcon(Icon::Disc, QRectF(tw(380), tw(118), tw(58), tw(58)), QColor(170, 200, 235));
    c.caption(QRectF(tw(450), tw(120), tw(220), tw(28)), QStringLiteral("Welkom bij Korvalis"),
              Qt::AlignLeft | Qt::AlignVCenter, 19, true, QColor(242, 193, 78));
    c.caption(QRectF(tw(450), tw(148), tw(220), tw(22)), QStringLiteral("Spellen voor Windows op twee cd-roms"),
              Qt::AlignLeft | Qt::AlignVCenter, 11, false, bodyText);
    c.paragraph(QRectF(tw(382), tw(194), tw(278), tw(240)),
                QStringLiteral("Zoekmenu \u2013 zoek een spel op naam, in de beschrijving of per categorie "
                               "en sorteer op naam, auteur of cd.\n\n"
                               "Visuele index \u2013 blader door de schermafdrukken, zeven tegelijk.\n\n"
                               "Detailmenu \u2013 alle gegevens van een spel: registratiekost, auteur, "
                               "e-mail, homepage en beschrijving.\n\n"
                               "Plaats cd 1 of cd 2 in een station: rechtsboven ziet u welke cd gevonden is."),
                12, bodyText);

    navigationStrip(c, {"VisuellerIndexButtom", "Ende"});
    c.button("VisuellerIndexButtom", ButtonShape::Round, Icon::Thumbnails);
    c.button("SuchenMenu", ButtonShape::Round, Icon::Search);
    c.button("Ende", ButtonShape::Round, Icon::Power);
    footer(c, QStringLiteral("Korvalis – spellencollectie op cd-rom"));
    driveBadges(c);
}

void paintSearchMenu(Canvas& c) {
    c.background(QStringLiteral("Zoekmenu"));

    // search texts, copy arrow and clear bar
    c.panel(span(tw(70), tw(98), tw(654), tw(196)));
    captionAbove(c, "Text2");
    captionAbove(c, "Text3");
    c.well("Text2", WellTone::Dark);
    c.well("Text3", WellTone::Dark);
    c.button("RechterPfeil", ButtonShape::Square, Icon::ArrowRight);
    c.button("SucheLöschen", ButtonShape::Pill, Icon::Clear, painted(c, "SucheLöschen"));

    // sorting and the description above, categories and programs below, actions last
    c.panel(span(tw(70), tw(200), tw(654), tw(466)));
    // This heading stands over a group of buttons and not over one control, so captionAbove cannot
    // place it. Its position is fixed and has to be changed by hand if the buttons move in the
    // layout.
    c.caption(QRectF(tw(86), tw(201), tw(120), tw(14)), QStringLiteral("Sorteren"), Qt::AlignLeft | Qt::AlignVCenter,
              11, true, fieldCaption);
    // CD1, CD2 and Produkt return on the visual index. The words are looked up under the current
    // form, so each menu can give the same control name its own caption.
    c.button("CD1", ButtonShape::Pill, Icon::None, painted(c, "CD1"));
    c.button("CD2", ButtonShape::Pill, Icon::None, painted(c, "CD2"));
    c.button("Autor", ButtonShape::Pill, Icon::None, painted(c, "Autor"));
    c.button("Produkt", ButtonShape::Pill, Icon::None, painted(c, "Produkt"));
    c.well("Label1", WellTone::Light);
    captionAbove(c, "Kategorieauswahl", tw(5));  // clear of the list's frame
    c.well("Kategorieauswahl", WellTone::Dark);
    c.well("Kategorieauswahl1", WellTone::Dark);
    c.well("DBGrid", WellTone::Dark);
    actionRow(c, true);

    navigationStrip(c, {"Hauptmenu", "Ende"});
    c.button("Hauptmenu", ButtonShape::Round, Icon::Home);
    c.button("VisuellerIndexButtom", ButtonShape::Round, Icon::Thumbnails);
    c.button("Ende", ButtonShape::Round, Icon::Power);
    footer(c, QStringLiteral("Dubbelklik op een programma voor het detailvenster"));
    driveBadges(c);
}

void paintVisualIndex(Canvas& c) {
    c.background(QStringLiteral("Visuele index"));

    c.panel(span(tw(76), tw(94), tw(650), tw(306)));
    // The controls are numbered from 1 to 7. Both names are kept in local strings because
    // pictureFrame takes string views, which need the characters to live until the call returns.
    for (int i = 1; i <= 7; ++i) {
        const std::string frame = "Bild" + std::to_string(i) + "Rahmen";
        const std::string picture = "Bild" + std::to_string(i) + "Picture";
        c.pictureFrame(frame, picture);
    }
    // the selection under the first picture
    c.caption(QRectF(tw(90), tw(204), tw(120), tw(16)), QStringLiteral("Selectie"), Qt::AlignLeft | Qt::AlignVCenter,
              11, true, fieldCaption);
    c.button("CD1", ButtonShape::Pill, Icon::None, painted(c, "CD1"));
    c.button("CD2", ButtonShape::Pill, Icon::None, painted(c, "CD2"));
    c.button("Produkt", ButtonShape::Pill, Icon::Search, painted(c, "Produkt"));

    // The top edge, 304 + 2 = 306, is the bottom edge of the upper panel, so the two meet without
    // a gap; change both together.
    c.panel(span(tw(76), tw(304 + 2), tw(650), tw(466)));
    c.well("Kategorieauswahl", WellTone::Dark);
    c.well("Kategorieauswahl1", WellTone::Dark);
    c.well("DBGrid", WellTone::Dark);
    c.well("AktuellesProgramm", WellTone::Dark);
    actionRow(c, true);

    navigationStrip(c, {"Hauptmenu", "Ende"});
    c.button("Hauptmenu", ButtonShape::Round, Icon::Home);
    c.button("SuchenMenu", ButtonShape::Round, Icon::Search);
    c.button("Ende", ButtonShape::Round, Icon::Power);
    footer(c, QStringLiteral("Dubbelklik op een beeld voor het detailvenster"));
    driveBadges(c);
}

void paintDetailMenu(Canvas& c) {
    c.background(QStringLiteral("Detailmenu"));

    c.panel(span(tw(70), tw(96), tw(654), tw(466)));
    c.well("Programm", WellTone::Light);

    captionAbove(c, "Label4");
    c.well("Label4", WellTone::Light);
    // The smaller gap moves the strip down, to between 15 and 1 pixels above the control instead
    // of 17 to 3.
    captionAbove(c, "Kategorie", tw(1));
    c.well("Kategorie", WellTone::Light);
    captionAbove(c, "Bildschirmfoto", tw(1));
    // Bildschirmfoto is the outer rectangle, and the caption above hangs from it; Image1 is the
    // picture inside the frame.
    c.pictureFrame("Bildschirmfoto", "Image1");

    captionAbove(c, "Label2");
    c.well("Label2", WellTone::Light);
    captionAbove(c, "label10", tw(2));
    c.well("label10", WellTone::Light);
    captionAbove(c, "Label9");
    c.well("Label9", WellTone::Light);
    captionAbove(c, "Label1");
    c.well("Label1", WellTone::Light);
    // Both copy buttons carry only an icon and do not go through painted(), so they need no entry
    // among the painted captions.
    c.button("EmailClipboard", ButtonShape::Square, Icon::Copy);
    c.button("HomepageClipboard", ButtonShape::Square, Icon::Copy);
    actionRow(c, false);

    navigationStrip(c, {"Hauptmenu", "Ende"});
    c.button("Hauptmenu", ButtonShape::Round, Icon::Home);
    c.button("VisuellerIndexButtom", ButtonShape::Round, Icon::Thumbnails);
    c.button("SuchenMenu", ButtonShape::Round, Icon::Search);
    c.button("Ende", ButtonShape::Round, Icon::Power);
    footer(c, QStringLiteral("Klik op de schermafdruk om ze te vergroten"));
    driveBadges(c);
}

void paintForm(Canvas& c) {
    const std::string_view form = c.layout().form;
    // The form's name alone decides which design is painted. A name that belongs to no menu throws
    // before anything is drawn.
    const std::optional<shell::Menu> menu = shell::menuOfForm(form);
    if (!menu) throw std::invalid_argument("no face design for the form " + std::string(form));
    // A new Menu value needs a case here: without one, control runs past the switch and the canvas
    // stays unpainted without an exception.
    switch (*menu) {
    case shell::Menu::Main: return paintMainMenu(c);
    case shell::Menu::Search: return paintSearchMenu(c);
    case shell::Menu::VisualIndex: return paintVisualIndex(c);
    case shell::Menu::Detail: return paintDetailMenu(c);
    }
}

}  // namespace facepainter

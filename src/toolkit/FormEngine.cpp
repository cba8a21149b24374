// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FormEngine.h"

#include "services/Log.h"
#include "toolkit/PaintedCaptions.h"
#include "toolkit/Twips.h"

#include <QSet>

namespace platform {

namespace {

// Keeps the run-time state of a form's controls and decides what the mouse does to them. A device
// pixel goes through hitTest to a control or the background; for a move the hover rule changes
// visibility first, then the program's handler runs. Setters store the new value before they emit
// a signal, so a view reading the control in its slot sees the new state. Lookups by name, by
// reference or by the engine itself end in indexOf, and the rules work on the names split once in
// the constructor.
QString describe(const QRect& r) {
    return QStringLiteral("%1, %2, %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Touching the far edge is still inside: in a width of 720, left 700 with width 20 passes (720 <=
// 720), left 701 does not.
bool inside(const QRect& r, QSize size) {
    return r.left() >= 0 && r.top() >= 0 && r.width() >= 0 && r.height() >= 0 && r.left() + r.width() <= size.width() &&
           r.top() + r.height() <= size.height();
}

// Gives field the value; true when that changed it (the view then redraws the control).
template <typename T>
bool changed(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

// Collects the problems instead of stopping at the first; an empty list means none was found. The
// controls are read first, because the rules below are checked against the names gathered in
// kinds.
QStringList checkLayout(const FormLayout& layout, QSize faceDevicePx, double devicePixelRatio) {
    QStringList problems;
    const QString form = fromTable(layout.form);
    QHash<QString, ControlKind> kinds;
    for (const ControlDesign& design : layout.controls) {
        const QString name = fromTable(design.name);
        if (name.isEmpty()) {
            problems << QStringLiteral("%1: a control without a name").arg(form);
            continue;
        }
        if (kinds.contains(name)) problems << QStringLiteral("%1: control %2 appears twice").arg(form, name);
        kinds.insert(name, design.kind);
        // A Hidden control may lie anywhere, but it is already in kinds, so rules may name it.
        if (design.kind == ControlKind::Hidden) continue;
        const QRect r = deviceRect(design.rect, devicePixelRatio);
        if (!inside(r, faceDevicePx))
            problems << QStringLiteral("%1: control %2 at %3 lies outside the %4 x %5 face")
                            .arg(form, name, describe(r))
                            .arg(faceDevicePx.width())
                            .arg(faceDevicePx.height());
    }
    auto mustExist = [&](const QString& name, const QString& where) {
        if (!kinds.contains(name)) problems << QStringLiteral("%1: %2 names unknown control %3").arg(form, where, name);
    };
    QSet<QString> ruled;
    for (const HoverRule& rule : layout.hover) {
        const QString over = fromTable(rule.over);
        const QString where = QStringLiteral("hover rule over %1").arg(over);
        mustExist(over, where);
        if (ruled.contains(over)) problems << QStringLiteral("%1: two hover rules over %2").arg(form, over);
        ruled.insert(over);
        // An empty shows is allowed: such a rule only hides.
        if (!rule.shows.empty()) mustExist(fromTable(rule.shows), where);
        for (const QString& n : splitNames(rule.hides)) mustExist(n, where);
    }
    for (const QString& n : splitNames(layout.backgroundHides)) mustExist(n, QStringLiteral("the background rule"));
    QSet<QString> cut;
    for (const QString& n : splitNames(layout.cutOrder)) {
        mustExist(n, QStringLiteral("the cut order"));
        if (cut.contains(n)) problems << QStringLiteral("%1: the cut order names %2 twice").arg(form, n);
        cut.insert(n);
        // An unknown name was reported by mustExist above; asking for its kind as well would
        // report it twice.
        if (kinds.contains(n) && !isImage(kinds.value(n)))
            problems << QStringLiteral("%1: the cut order names %2, which is not an image").arg(form, n);
    }
    return problems;
}

FormEngine::FormEngine(const FormLayout& layout, QObject* parent) : QObject(parent), m_layout(layout) {
    int order = 0;
    for (const ControlDesign& design : layout.controls) {
        Control c = Control::fromDesign(design, order++);
        if (m_index.contains(c.name)) {
            logLine(QStringLiteral("%1: control %2 appears twice; the first one is used").arg(formName(), c.name));
            // Keeps one entry per table row, so that a row number still finds its control. Rows A,
            // B, A, C give 0, 1, -1, 2: C is row 3 but control 2.
            m_fromTable.push_back(-1);
            continue;
        }
        m_fromTable.push_back(static_cast<int>(m_controls.size()));
        m_index.insert(c.name, static_cast<int>(m_controls.size()));
        m_controls.push_back(std::move(c));
    }
    // A second rule over the same control replaces the first here.
    for (const HoverRule& rule : layout.hover)
        m_rules.insert(fromTable(rule.over), Rule{fromTable(rule.shows), splitNames(rule.hides)});
    m_backgroundHides = splitNames(layout.backgroundHides);
    m_cutOrder = splitNames(layout.cutOrder);
    // Comes last: it looks controls up through indexOf, which needs the lists filled above.
    takeCaptionsBeside();
}

// The words painted beside a button belong to the hot spot whose hover rule lights it.
void FormEngine::takeCaptionsBeside() {
    for (const facepainter::PaintedCaption& caption : facepainter::paintedCaptions) {
        if (!caption.standsBeside() || !facepainter::paintsOn(caption, m_layout.form)) continue;
        for (const HoverRule& rule : m_layout.hover) {
            if (rule.shows != caption.highlight) continue;
            const int i = indexOf(fromTable(rule.over));
            if (i >= 0 && m_controls[size_t(i)].kind == ControlKind::HotSpot)
                m_controls[size_t(i)].captionBeside = caption.beside;
        }
    }
}

// A reference made from this form's own table is resolved by its row, without a search by name.
// One from another table, or the row of a repeated control, falls through to the name, which finds
// the first control so called; -1 means there is none.
int FormEngine::indexOf(ControlRef name) const {
    if (name.table() == m_layout.controls.data() && name.index() >= 0 && size_t(name.index()) < m_fromTable.size()) {
        const int i = m_fromTable[size_t(name.index())];
        if (i >= 0) return i;
    }
    return m_index.value(name.text().toString(), -1);
}

bool FormEngine::has(ControlRef name) const { return indexOf(name) >= 0; }

Control& FormEngine::at(ControlRef name) {
    const int i = indexOf(name);
    if (i < 0)
        throw UnknownControl(
            QStringLiteral("%1 has no control %2").arg(formName(), name.text().toString()).toStdString());
    return m_controls[static_cast<size_t>(i)];
}

Control& FormEngine::control(ControlRef name) { return at(name); }

// The cast only shares the lookup: at() changes nothing, and the result goes out as const again.
const Control& FormEngine::control(ControlRef name) const { return const_cast<FormEngine*>(this)->at(name); }

void FormEngine::setVisible(ControlRef name, bool visible) {
    Control& c = at(name);
    if (changed(c.visible, visible)) Q_EMIT controlChanged(c.name);
}

void FormEngine::setCaption(ControlRef name, const QString& caption) {
    Control& c = at(name);
    if (changed(c.caption, caption)) Q_EMIT controlChanged(c.name);
}

// Unlike the other setters this one emits nothing, so a view is not told of a new tag.
void FormEngine::setTag(ControlRef name, const QString& tag) { at(name).tag = tag; }

void FormEngine::setTooltip(ControlRef name, const QString& tooltip) {
    Control& c = at(name);
    if (changed(c.tooltip, tooltip)) Q_EMIT controlChanged(c.name);
}

// Pictures are not compared, so each call emits, even with the same picture.
void FormEngine::setPicture(ControlRef name, const QImage& picture) {
    Control& c = at(name);
    c.picture = picture;
    Q_EMIT controlChanged(c.name);
}

void FormEngine::setStretch(ControlRef name, bool stretch) {
    Control& c = at(name);
    if (changed(c.stretch, stretch)) Q_EMIT controlChanged(c.name);
}

void FormEngine::setRect(ControlRef name, const TwipsRect& rect) {
    Control& c = at(name);
    const TwipsRect old = c.rect;
    if (old.left == rect.left && old.top == rect.top && old.width == rect.width && old.height == rect.height) return;
    c.rect = rect;
    // The old rectangle goes along because the control no longer holds it, and the place it left
    // needs redrawing too.
    Q_EMIT controlMoved(c.name, old);
}

void FormEngine::repaint(ControlRef name) { Q_EMIT controlChanged(at(name).name); }

// Handlers are kept under the control's own name: a second one replaces the first, and an unknown
// name throws here instead of staying silent at the click.
void FormEngine::onClick(ControlRef name, Handler handler) { m_click.insert(at(name).name, std::move(handler)); }

void FormEngine::onDblClick(ControlRef name, Handler handler) { m_dblClick.insert(at(name).name, std::move(handler)); }

void FormEngine::onMouseMove(ControlRef name, Handler handler) {
    m_mouseMove.insert(at(name).name, std::move(handler));
}

void FormEngine::onBackgroundMouseMove(Handler handler) { m_backgroundMove = std::move(handler); }

void FormEngine::setDevicePixelRatio(double ratio) {
    if (ratio <= 0 || ratio == m_ratio) return;
    m_ratio = ratio;
    // Device rectangles are worked out from the ratio at each call, so a new ratio shifts them all
    // and every control is reported.
    for (const Control& c : m_controls) Q_EMIT controlChanged(c.name);
}

QRect FormEngine::deviceRect(const Control& c) const { return platform::deviceRect(c.rect, m_ratio); }

QSize FormEngine::clientDeviceSize() const {
    // With 15 twips to a device pixel, a client width of 10800 becomes 720.
    const double t = twipsPerDevicePixel(m_ratio);
    return QSize(roundedPixels(m_layout.clientWidth / t), roundedPixels(m_layout.clientHeight / t));
}

bool FormEngine::isUnder(const Control& c, QPoint devicePx) const {
    if (!c.takesMouse()) return false;
    if (deviceRect(c).contains(devicePx)) return true;
    const TwipsRect& words = c.captionBeside;
    // Without words beside the button the rectangle is empty and must not be hit.
    return words.width > 0 && words.height > 0 && platform::deviceRect(words, m_ratio).contains(devicePx);
}

const Control* FormEngine::hitTest(QPoint devicePx) const {
    // The list is in table order with the topmost control first, so the first match wins.
    // Invisible and Hidden controls are passed over, and what lies beneath them gets the mouse.
    for (const Control& c : m_controls)
        if (isUnder(c, devicePx)) return &c;
    return nullptr;
}

void FormEngine::run(const QHash<QString, Handler>& handlers, const QString& name) {
    // A copy: the handler may replace itself while it runs.
    const Handler h = handlers.value(name);
    if (h) h();
}

void FormEngine::applyRule(const QString& over) {
    const auto it = m_rules.constFind(over);
    if (it == m_rules.constEnd()) return;
    const Rule rule = it.value();
    // Shows before it hides, so a control named in both ends up hidden. Names the form lacks are
    // skipped, since setVisible would throw on them.
    if (!rule.shows.isEmpty() && has(rule.shows)) setVisible(rule.shows, true);
    for (const QString& n : rule.hides)
        if (has(n)) setVisible(n, false);
}

QStringList FormEngine::hoverImages() const {
    QStringList images;
    for (const HoverRule& rule : m_layout.hover) {
        const QString shows = fromTable(rule.shows);
        if (!shows.isEmpty() && has(shows) && !images.contains(shows)) images.append(shows);
    }
    return images;
}

const Control* FormEngine::crossOver(ControlRef name) const {
    const TwipsRect& r = control(name).rect;
    // Measured in twips, so the pixel ratio plays no part: left 100 and width 51 give a middle of
    // 125.
    const QPoint middle(r.left + r.width / 2, r.top + r.height / 2);
    for (const Control& c : m_controls)
        if (c.kind == ControlKind::Cross && c.visible &&
            QRect(c.rect.left, c.rect.top, c.rect.width, c.rect.height).contains(middle))
            return &c;
    return nullptr;
}

void FormEngine::mouseMoveOver(ControlRef name) {
    const QString n = at(name).name;
    // The rule goes first, so the handler has the last word on what is visible. Repeated moves
    // over one control emit nothing for visibility that stays as it is.
    applyRule(n);
    run(m_mouseMove, n);
}

void FormEngine::backgroundMouseMove() {
    for (const QString& n : m_backgroundHides)
        if (has(n)) setVisible(n, false);
    if (m_backgroundMove) {
        // Copied because the handler may set another background handler while it runs.
        const Handler h = m_backgroundMove;
        h();
    }
}

// Goes straight to the handler without a hit test, so it also works for a control that is
// invisible or covered. Without a handler nothing happens.
void FormEngine::clickOn(ControlRef name) { run(m_click, at(name).name); }

void FormEngine::doubleClickOn(ControlRef name) { run(m_dblClick, at(name).name); }

void FormEngine::mouseMove(QPoint devicePx) {
    if (const Control* c = hitTest(devicePx))
        mouseMoveOver(c->name);
    else
        backgroundMouseMove();
}

void FormEngine::click(QPoint devicePx) {
    if (const Control* c = hitTest(devicePx)) clickOn(c->name);
}

void FormEngine::doubleClick(QPoint devicePx) {
    if (const Control* c = hitTest(devicePx)) doubleClickOn(c->name);
}

QString FormEngine::tooltipAt(QPoint devicePx) const {
    const Control* c = hitTest(devicePx);
    // Only the topmost control counts: when its tooltip is empty, one beneath it is not asked.
    return c ? c->tooltip : QString();
}

bool FormEngine::cut(ControlRef name, const QImage& highlighted) {
    Control& c = at(name);
    const QRect r = deviceRect(c);
    // On failure the control keeps the picture it had, and the reason stays in m_cutError.
    if (highlighted.isNull() || !inside(r, highlighted.size())) {
        m_cutError = QStringLiteral("%1: the rectangle of %2 (%3) does not lie inside the highlighted copy (%4 x %5)")
                         .arg(formName(), c.name, describe(r))
                         .arg(highlighted.width())
                         .arg(highlighted.height());
        return false;
    }
    QImage piece = highlighted.copy(r);
    // The copy takes over the source's ratio; at 1.0 the piece's size counts in device pixels, as
    // its rectangle does.
    piece.setDevicePixelRatio(1.0);
    c.picture = piece;
    Q_EMIT controlChanged(c.name);
    return true;
}

void FormEngine::dropCutPictures() {
    for (const QString& n : m_cutOrder) {
        // Controls without a picture are skipped, so a second call emits nothing.
        if (!has(n) || at(n).picture.isNull()) continue;
        at(n).picture = QImage();
        Q_EMIT controlChanged(n);
    }
}

bool FormEngine::cutHighlights(const QImage& highlighted) {
    m_cutError.clear();
    for (const QString& n : m_cutOrder) {
        if (!has(n)) {
            m_cutError = QStringLiteral("%1: the cut order names unknown control %2").arg(formName(), n);
            return false;
        }
        // Stops at the first failure without undoing earlier cuts: with the order A, B, C and B
        // outside the copy, A has its new picture and C still its old one.
        if (!cut(n, highlighted)) return false;
    }
    return true;
}

}  // namespace platform

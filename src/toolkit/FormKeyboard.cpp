// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/FormKeyboard.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

FormKeyboard::FormKeyboard(FormEngine& engine, QObject* parent) : QObject(parent), m_engine(engine) {
    m_hoverImages = engine.hoverImages();
    m_back = [this] {
        if (m_engine.has(u"ZuruckAufrufen")) m_engine.clickOn(u"ZuruckAufrufen");
    };
}

namespace {

QRect rectOf(const Control& c) { return QRect(c.rect.left, c.rect.top, c.rect.width, c.rect.height); }

// Controls whose tops lie this close (in twips, 10 pixels at 100 %) stand in one row.
constexpr int RowTolerance = 150;

}  // namespace

bool FormKeyboard::isFocusable(const Control& c) const {
    if (!c.visible) return false;
    if (isWidget(c.kind)) return true;
    if (isCovered(c)) return false;
    switch (c.kind) {
    case ControlKind::HotSpot: return true;
    // A lit image that reacts itself belongs to its hot spot's light, not to the chain; a
    // picture on a hot spot is part of that hot spot's stop (the same thing on screen).
    case ControlKind::Picture: return c.takesMouse() && m_engine.hasClick(c.name) && !hotSpotUnder(c);
    // A label with a click is a link; without text there is nothing on screen to stop at.
    case ControlKind::Label: return m_engine.hasClick(c.name) && !c.caption.isEmpty();
    default: return false;
    }
}

const Control* FormKeyboard::hotSpotUnder(const Control& picture) const {
    const QPoint middle = rectOf(picture).center();
    for (const Control& c : m_engine.controls())
        if (c.kind == ControlKind::HotSpot && c.visible && !isCovered(c) && rectOf(c).contains(middle)) return &c;
    return nullptr;
}

QString FormKeyboard::stopFor(const QString& name) const {
    if (name.isEmpty() || !m_engine.has(name)) return {};
    const Control& c = m_engine.control(name);
    if (isWidget(c.kind)) return {};  // a real input takes the focus by a click, not by the mouse passing
    if (isFocusable(c)) return c.name;
    if (c.kind == ControlKind::Picture && c.visible && m_engine.hasClick(c.name))
        if (const Control* spot = hotSpotUnder(c)) return spot->name;
    return {};
}

bool FormKeyboard::isLit(const QString& name) const {
    const QString image = m_engine.hoverImageOf(name);
    return !image.isEmpty() && m_engine.control(image).visible;
}

// Out of the mouse's reach, and so of the chain: a control that a visible control above it
// (earlier in the table), taking the mouse, covers whole, as the detail menu's enlarged
// screenshot covers the buttons under it. (A rim that shows keeps it reachable.)
bool FormKeyboard::isCovered(const Control& c) const {
    for (const Control& above : m_engine.controls()) {
        if (&above == &c) return false;
        if (above.takesMouse() && !isWidget(above.kind) && rectOf(above).contains(rectOf(c))) return true;
    }
    return false;
}

// Rows: sorted by their tops, a control joins the row of the first control whose top lies
// a few twips above its own; within a row from left to right. So buttons of one row whose
// tops differ a little stay one row, and a tall control (a picture) does not draw the
// smaller controls beside it into its row: on the visual index the lower pictures are one
// row and the CD buttons the next, the search-order button below them the one after.
QStringList FormKeyboard::chain() const {
    std::vector<const Control*> items;
    for (const Control& c : m_engine.controls())
        if (isFocusable(c)) items.push_back(&c);
    std::stable_sort(items.begin(), items.end(),
                     [](const Control* a, const Control* b) { return a->rect.top < b->rect.top; });
    QStringList order;
    size_t i = 0;
    while (i < items.size()) {
        const int rowTop = items[i]->rect.top;
        size_t end = i + 1;
        while (end < items.size() && items[end]->rect.top - rowTop <= RowTolerance) ++end;
        std::vector<const Control*> row(items.begin() + long(i), items.begin() + long(end));
        std::stable_sort(row.begin(), row.end(),
                         [](const Control* a, const Control* b) { return a->rect.left < b->rect.left; });
        for (const Control* c : row) order.append(c->name);
        i = end;
    }
    return order;
}

QString FormKeyboard::step(int direction) {
    const QStringList order = chain();
    if (order.isEmpty()) return {};
    const qsizetype at = order.indexOf(m_current);
    qsizetype to;
    if (at < 0)
        to = direction > 0 ? 0 : order.size() - 1;
    else
        to = (at + direction + order.size()) % order.size();
    focus(order[to]);
    return m_current;
}

QString FormKeyboard::next() { return step(+1); }
QString FormKeyboard::previous() { return step(-1); }

// The stop nearest in the direction, as a television's remote moves: of the chain's
// controls that lie that way (past the middle of the current one, and at least as far
// that way as off to the side of it), those in line with it (overlapping it across the direction: the
// same row for Left and Right, the same column for Up and Down) come first, the nearest
// of them; only when none is in line, the one with the smallest gap that way plus three
// times its gap across. Ties go to the one whose middle is nearest the line. None that
// way: the focus stays.
QString FormKeyboard::move(Direction direction) {
    const QStringList order = chain();
    if (order.isEmpty()) return {};
    if (!order.contains(m_current)) {
        focus(direction == Direction::Up || direction == Direction::Left ? order.last() : order.first());
        return m_current;
    }
    const QRect from = rectOf(m_engine.control(m_current));
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const auto gap = [](int aStart, int aEnd, int bStart, int bEnd) {
        return std::max({0, bStart - aEnd, aStart - bEnd});
    };
    struct Score {
        bool inLine;
        long distance;
        int offset;
        bool operator<(const Score& o) const {
            if (inLine != o.inLine) return inLine;
            if (distance != o.distance) return distance < o.distance;
            return offset < o.offset;
        }
    };
    QString best;
    Score bestScore{};
    for (const QString& name : order) {
        if (name == m_current) continue;
        const QRect to = rectOf(m_engine.control(name));
        // From the current control's middle to the near edge of the other, that way.
        int reach = 0;
        switch (direction) {
        case Direction::Up: reach = from.center().y() - to.bottom(); break;
        case Direction::Down: reach = to.top() - from.center().y(); break;
        case Direction::Left: reach = from.center().x() - to.right(); break;
        case Direction::Right: reach = to.left() - from.center().x(); break;
        }
        const int along = vertical ? gap(from.top(), from.bottom(), to.top(), to.bottom())
                                   : gap(from.left(), from.right(), to.left(), to.right());
        const int across = vertical ? gap(from.left(), from.right(), to.left(), to.right())
                                    : gap(from.top(), from.bottom(), to.top(), to.bottom());
        if (reach <= 0 || reach < across) continue;
        const int offset =
            vertical ? std::abs(to.center().x() - from.center().x()) : std::abs(to.center().y() - from.center().y());
        const Score score{across == 0, long(along) + 3L * across, offset};
        if (best.isEmpty() || score < bestScore) {
            best = name;
            bestScore = score;
        }
    }
    if (!best.isEmpty()) focus(best);
    return m_current;
}

void FormKeyboard::putOutHoverImages() {
    for (const QString& n : m_hoverImages) m_engine.hide(n);
}

void FormKeyboard::setCurrent(const QString& name) {
    if (m_current == name) return;
    m_current = name;
    Q_EMIT currentChanged(name);
}

void FormKeyboard::focus(const QString& name) {
    const Control& c = m_engine.control(name);
    // The focus leaves the control before over the bare form, as the mouse does: what the
    // form does there runs too (the visual index names its current program again, not the
    // picture the focus leaves).
    m_engine.backgroundMouseMove();
    putOutHoverImages();
    setCurrent(c.name);
    m_lit = !isWidget(c.kind);
    m_engine.mouseMoveOver(c.name);  // the hover rule, as if the mouse were there
}

void FormKeyboard::followFocus(const QString& name) {
    if (m_lit) putOutHoverImages();
    m_lit = false;
    setCurrent(name);
}

bool FormKeyboard::activate() {
    if (m_current.isEmpty()) return false;
    const Control& c = m_engine.control(m_current);
    if (isWidget(c.kind)) return enterIn(c.name);
    if (!c.visible) return false;  // an action put its own hot spot away
    m_engine.clickOn(c.name);
    return true;
}

bool FormKeyboard::back() {
    if (!m_back) return false;
    const Handler h = m_back;
    h();
    return true;
}

void FormKeyboard::setEnterAction(QAnyStringView input, Handler handler) {
    m_enter.insert(m_engine.control(input).name, std::move(handler));
}

bool FormKeyboard::enterIn(QAnyStringView input) {
    const Handler h = m_enter.value(input.toString());
    if (!h) return false;
    h();
    return true;
}

void FormKeyboard::mouseTookOver() {
    if (m_lit) putOutHoverImages();
    m_lit = false;
}

void FormKeyboard::mouseIsOver(const QString& name) {
    if (!m_current.isEmpty() && isWidget(m_engine.control(m_current).kind)) return;
    if (const QString stop = stopFor(name); !stop.isEmpty()) {
        setCurrent(stop);
        return;
    }
    // The light the mouse left on (a rule that does not put it out) is still the focus.
    if (!m_current.isEmpty() && isLit(m_current)) return;
    setCurrent(QString());
}

}  // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PaintedTextAccessible.h"

#include "toolkit/PaintedCaptions.h"
#include "toolkit/Twips.h"

#include <QWindow>

namespace platform {

namespace {

// Decides which painted controls count as readable text and answers an accessibility client's
// questions about one of them. A control passes when it has something to read and no painted,
// mouse-taking control before it in the engine's list covers it whole. The accessible object holds
// a name rather than the control, so its answers look the control up again and follow its current
// caption, tooltip and place. shownText() feeds the text interface, while text(t) spreads the same
// string and the words about it over name, description and value.
bool showsText(const FormEngine& engine, const Control& c) {
    if (!c.visible) return false;
    switch (c.kind) {
    case ControlKind::Label: return !c.caption.isEmpty();
    case ControlKind::Highlight: return !c.tooltip.trimmed().isEmpty();
    case ControlKind::Picture: return !c.tooltip.trimmed().isEmpty() && !engine.hasClick(c.name);
    default: return false;
    }
}

// The keyboard's rule for what the mouse cannot reach (platform::FormKeyboard).
bool isCovered(const FormEngine& engine, const Control& c) {
    const auto rectOf = [](const Control& x) { return QRect(x.rect.left, x.rect.top, x.rect.width, x.rect.height); };
    for (const Control& above : engine.controls()) {
        // The walk ends at c by address: controls earlier in the list lie above it. So c must be a
        // reference into engine.controls(); a copy would never match and would also be tested
        // against the controls below.
        if (&above == &c) return false;
        if (above.takesMouse() && !isWidget(above.kind) && rectOf(above).contains(rectOf(c))) return true;
    }
    return false;
}

}  // namespace

bool isReadAsText(const FormEngine& engine, const Control& c) { return showsText(engine, c) && !isCovered(engine, c); }

// control() checks neither the view nor the name, so its callers ask this first.
bool PaintedTextAccessible::isValid() const { return m_view && m_view->engine().has(m_name); }

QString PaintedTextAccessible::shownText() const {
    if (!isValid()) return {};
    const Control& c = control();
    return c.kind == ControlKind::Label ? c.caption : c.tooltip.trimmed();
}

// A label that wraps its caption over several lines (the description) reads as a text
// box, named by its tooltip or the words painted above it; the others are their text,
// described by those words ("Auteur") or their tooltip.
bool PaintedTextAccessible::isWrapped() const { return isValid() && control().wordWrap; }

// Uses m_view unchecked: call it only after isValid(), as text() does.
QString PaintedTextAccessible::captionAbove() const {
    const QByteArray form = m_view->engine().formName().toUtf8();
    const QByteArray name = m_name.toUtf8();
    return facepainter::paintedFieldCaption(std::string_view(form.constData(), size_t(form.size())),
                                            std::string_view(name.constData(), size_t(name.size())));
}

QString PaintedTextAccessible::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    const QString tip = control().tooltip.trimmed();
    const QString about = tip.isEmpty() ? captionAbove() : tip;
    switch (t) {
    case QAccessible::Name: return isWrapped() ? about : shownText();
    // A picture's shown text is its tooltip, and so is about; the description then stays empty, or
    // the same words would be read twice.
    case QAccessible::Description: return isWrapped() || about == shownText() ? QString() : about;
    case QAccessible::Value: return isWrapped() ? shownText() : QString();
    default: return {};
    }
}

QRect PaintedTextAccessible::rect() const {
    if (!isValid()) return {};
    const FormEngine& e = m_view->engine();
    // Rounds outwards, so a fractional edge stays inside the reported rectangle: 10.4 to 20.6
    // becomes 10 to 21.
    const QRect logical = logicalRectOfDevice(e.deviceRect(control()), e.devicePixelRatio()).toAlignedRect();
    return QRect(m_view->mapToGlobal(logical.topLeft()), logical.size());
}

QAccessible::Role PaintedTextAccessible::role() const {
    return isWrapped() ? QAccessible::EditableText : QAccessible::StaticText;
}

QAccessible::State PaintedTextAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.invisible = !control().visible || !m_view->isVisible();
    s.readOnly = true;
    s.multiLine = isWrapped();
    return s;
}

void* PaintedTextAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast matters: the text interface is the second base, so its address differs from the one
    // a plain this would give as void*.
    return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
}

QString PaintedTextAccessible::text(int startOffset, int endOffset) const {
    const QString all = shownText();
    // A negative or too large end means the end of the text: for "Auteur", (2, -1) gives "teur",
    // and (4, 2) gives nothing.
    if (endOffset < 0 || endOffset > all.size()) endOffset = int(all.size());
    if (startOffset < 0 || startOffset >= endOffset) return {};
    return all.mid(startOffset, endOffset - startOffset);
}

QString PaintedTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = offset < 0 ? 0 : characterCount();
    return {};
}

}  // namespace platform

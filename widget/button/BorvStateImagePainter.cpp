#include "widget/button/BorvStateImagePainter.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyleOption>

#include "widget/WidgetUtils.h"

namespace BorvStateImagePainterFile {

// The clip the style sheet sets for a border image of a box with round corners: the corners'
// arcs on the middle line of the border.
QPainterPath RimClip(const QRectF &rect, qreal border, qreal radius)
{
    QPainterPath path;
    qreal y = rect.y() + border / 2;
    path.moveTo(rect.x() + radius, y);
    path.lineTo(rect.right() - radius, y);
    qreal x = rect.right() - border / 2;
    path.arcTo(x - 2 * radius + border, y, radius * 2 - border, radius * 2 - border, 90, -90);
    path.lineTo(x, rect.bottom() - radius);
    y = rect.bottom() - border / 2;
    path.arcTo(x - 2 * radius + border, y - 2 * radius + border, radius * 2 - border, radius * 2 - border, 0,
               -90);
    path.lineTo(rect.x() + radius, y);
    x = rect.left() + border / 2;
    path.arcTo(x, rect.bottom() - 2 * radius + border / 2, radius * 2 - border, radius * 2 - border, 270,
               -90);
    path.lineTo(x, rect.top() + radius);
    path.arcTo(x, rect.top() + border / 2, radius * 2 - border, radius * 2 - border, 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace BorvStateImagePainterFile

BorvStateImagePainter::BorvStateImagePainter(QObject *parent, bool checkedLooksPressed, int rim, int radius)
    : QObject(parent), m_checkedLooksPressed(checkedLooksPressed), m_rim(rim), m_radius(radius)
{
}

BorvStateImagePainter::Entry &BorvStateImagePainter::EntryOf(QPushButton *button)
{
    auto it = m_entries.find(button);
    if (it == m_entries.end()) {
        it = m_entries.insert(button, Entry());
        button->installEventFilter(this);
        connect(button, &QObject::destroyed, this, [this](QObject *gone) { m_entries.remove(gone); });
    } else {
        button->update();
    }
    return it.value();
}

void BorvStateImagePainter::AddButton(QPushButton *button, const QString (&paths)[LOOK_COUNT])
{
    Entry &entry = EntryOf(button);
    entry = Entry();
    for (int i = 0; i < LOOK_COUNT; ++i) {
        entry.paths[0][i] = paths[i];
    }
}

void BorvStateImagePainter::AddButton(QPushButton *button, const QString (&paths)[LOOK_COUNT],
                                      const QString (&checkedPaths)[LOOK_COUNT])
{
    Entry &entry = EntryOf(button);
    entry = Entry();
    entry.checkedSet = true;
    for (int i = 0; i < LOOK_COUNT; ++i) {
        entry.paths[0][i] = paths[i];
        entry.paths[1][i] = checkedPaths[i];
    }
}

const QString *BorvStateImagePainter::PathsOf(const QPushButton *button) const
{
    const auto found = m_entries.constFind(const_cast<QPushButton *>(button));
    if (found == m_entries.constEnd()) {
        return nullptr;
    }
    return found->paths[found->checkedSet && button->isChecked() ? 1 : 0];
}

// Hover needs an enabled button and outranks the rest (the most specific rule); of the others,
// the later rule wins: checked (when it looks pressed), then disabled, then pressed. A look
// without an image has no rule: the next one applies.
BorvStateImagePainter::Look BorvStateImagePainter::LookOf(const QPushButton *button) const
{
    const QString *paths = PathsOf(button);
    const auto has = [paths](Look look) { return !paths || !paths[look].isEmpty(); };
    QStyleOption option;
    option.initFrom(button);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool hovered = enabled && (option.state & QStyle::State_MouseOver) && has(LOOK_HOVER);
    const bool checkedPressed = m_checkedLooksPressed && button->isChecked() && has(LOOK_PRESSED);
    if (m_hoverOutranked) {
        if (!enabled && has(LOOK_DISABLED)) {
            return LOOK_DISABLED;
        }
        if ((button->isDown() && has(LOOK_PRESSED)) || checkedPressed) {
            return LOOK_PRESSED;
        }
        return hovered ? LOOK_HOVER : LOOK_NORMAL;
    }
    if (hovered && (!button->isDown() || m_hoverWhilePressed)) {
        return LOOK_HOVER;
    }
    if (checkedPressed) {
        return LOOK_PRESSED;
    }
    if (!enabled && has(LOOK_DISABLED)) {
        return LOOK_DISABLED;
    }
    return button->isDown() && has(LOOK_PRESSED) ? LOOK_PRESSED : LOOK_NORMAL;
}

QString BorvStateImagePainter::PathOf(const QPushButton *button) const
{
    const QString *paths = PathsOf(button);
    return paths ? paths[LookOf(button)] : QString();
}

int BorvStateImagePainter::ReadImageCount(const QPushButton *button) const
{
    const auto found = m_entries.constFind(const_cast<QPushButton *>(button));
    if (found == m_entries.constEnd()) {
        return 0;
    }
    int count = 0;
    for (const auto &set : found->images) {
        for (const QPixmap &image : set) {
            count += image.isNull() ? 0 : 1;
        }
    }
    return count;
}

bool BorvStateImagePainter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::Enter && type != QEvent::Leave) {
        return QObject::eventFilter(watched, event);
    }
    auto it = m_entries.find(watched);
    if (it == m_entries.end()) {
        return QObject::eventFilter(watched, event);
    }
    auto *button = static_cast<QPushButton *>(watched);
    if (type != QEvent::Paint) {
        button->update();  // the pointer's image comes or goes
        return false;
    }
    Paint(button, it.value());
    return true;
}

// The image over the whole button: its rim (the cuts the style sheet took from the border
// widths) keeps its width, the rest stretches to the button; then the focus frame.
void BorvStateImagePainter::Paint(QPushButton *button, Entry &entry) const
{
    const Look look = LookOf(button);
    const int set = entry.checkedSet && button->isChecked() ? 1 : 0;
    QPixmap &image = entry.images[set][look];
    if (image.isNull()) {
        image = LoadSkinPixmap(entry.paths[set][look]);
    }
    QPainter painter(button);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_radius > 0) {
        painter.setClipPath(BorvStateImagePainterFile::RimClip(QRectF(button->rect()), m_rim, m_radius));
    }
    if (image.size() == button->size() && image.devicePixelRatio() == 1.0 &&
        button->devicePixelRatioF() == 1.0) {
        // At one pixel a point, every cut of an image of the button's own size lands on itself:
        // the nine pieces are the image drawn once (nine draws cost about 50k instructions a
        // paint). At other ratios the cuts are not the image's own pixels (the pieces differ).
        painter.drawPixmap(0, 0, image);
    } else {
        const QMargins rim(m_rim, m_rim, m_rim, m_rim);
        // The source rectangle is in the image's own pixels, its cuts in logical ones (as the
        // style sheet gives them for an image of the skin's ratio).
        qDrawBorderPixmap(&painter, button->rect(), rim, image, image.rect(), rim,
                          QTileRules(Qt::StretchTile));
    }
    if (button->hasFocus()) {
        QStyleOptionButton option;
        option.initFrom(button);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
        button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button);
    }
}

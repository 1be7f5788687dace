/*
 * Sizes a wrapped label either from a share of another widget's width or from its own width.
 * EnableAutoWrap picks the mode and hooks a listener to the tracked widget; a resize there only
 * calls updateGeometry, after which the layout asks sizeHint again. sizeHint does the measuring
 * and keeps it in m_measure, and heightForWidth takes its height from sizeHint unless wrapping is
 * off. Until EnableAutoWrap has set a ratio it is 0, and QLabel's own hint is used.
 */
#include "widget/label/BorvWrapLabel.h"

#include <QLayout>
#include <QTextDocument>
#include <QTextLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/mixin/BorvListener.h"

BorvWrapLabel::BorvWrapLabel(QWidget *parent, SizeHintPoicy policy) : QLabel(parent), m_policy(policy)
{
    setWordWrap(true);
    // The minimum height is read straight from the skin, so an override of GetBaseHeight does not
    // change it.
    setMinimumSize(
        0, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WRAP_LABEL, SKIN_BORV_WRAP_LABEL::BASE_HEIGHT));
}

BorvWrapLabel::BorvWrapLabel(QString text, QWidget *parent) : BorvWrapLabel(parent, POLICY_FULL_WIDTH)
{
    QLabel::setText(text);
}

BorvWrapLabel::BorvWrapLabel(QWidget *parent, QWidget *tracked, float ratio)
    : BorvWrapLabel(parent, POLICY_FULL_WIDTH)
{
    EnableAutoWrap(tracked, ratio);
}

void BorvWrapLabel::EnableAutoWrap(QWidget *tracked, float ratio)
{
    if (!tracked) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Wrap tracking widget is null");
        return;
    }
    // kAutoWrapOff is a mark, not a fraction, and is compared exactly. A null widget has been
    // refused above even for this case.
    if (ratio == kAutoWrapOff) {
        m_ratio = kAutoWrapOff;
        setSizePolicy(
            QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum, QSizePolicy::DefaultType));
        updateGeometry();
        return;
    }
    // A second call with the same widget keeps its listener and changes only the ratio.
    if (tracked != m_tracked) {
        m_tracked = tracked;
        if (m_listener) {
            disconnect(m_listener, nullptr, this, nullptr);
            m_listener->deleteLater();
        }
        m_listener = new BorvListener(tracked);
        connect(m_listener, &BorvListener::SigResizeListened, this, &BorvWrapLabel::SlotTrackWidgetResized);
        // The listener belongs to the tracked widget and goes with it.
        connect(tracked, &QObject::destroyed, this, [this, tracked]() {
            // The label may track another widget by now, and the end of the old one must not clear
            // the new pointers.
            if (m_tracked == tracked) {
                m_tracked = nullptr;
                m_listener = nullptr;
            }
        });
    }
    m_ratio = ratio;
    updateGeometry();
}

void BorvWrapLabel::SlotTrackWidgetResized(QWidget *pResizeWidget, QResizeEvent *)
{
    if (pResizeWidget == m_tracked) {
        updateGeometry();
    } else {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Resize event listened from different widget");
    }
}

int BorvWrapLabel::GetBaseHeight() const
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WRAP_LABEL, SKIN_BORV_WRAP_LABEL::BASE_HEIGHT);
}

int BorvWrapLabel::GetIncrementHeight() const
{
    return fontMetrics().lineSpacing();
}

int BorvWrapLabel::GetLineCount(int width, const QString &text) const
{
    if (text.isEmpty()) {
        return 0;
    }
    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width must be set before the next createLine, which starts where this line ends.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QSize BorvWrapLabel::sizeHint() const
{
    if (m_ratio == kAutoWrapOff) {
        const QSize size = QLabel::sizeHint();
        const int h = QLabel::heightForWidth(width());
        // -1 means QLabel has no height for this width, so its own hint stands.
        if (h == -1) {
            return size;
        }
        return QSize(size.width(), qMax(h, QLabel::minimumSizeHint().height()));
    }
    if (!m_tracked || m_ratio <= 0.0f) {
        return QLabel::sizeHint();
    }
    // A layout asks again and again while it settles: the words and their width are measured
    // once per text and font, the lines once per width.
    const QString shown = text();
    const QFont shownFont = font();
    if (!m_measure.valid || m_measure.text != shown || m_measure.font != shownFont) {
        m_measure.valid = true;
        m_measure.text = shown;
        m_measure.font = shownFont;
        if (Qt::mightBeRichText(shown)) {
            QTextDocument document;
            document.setHtml(shown);
            // Measured as plain text, since tags would otherwise count towards the width.
            m_measure.plain = document.toPlainText();
        } else {
            m_measure.plain = shown;
        }
        m_measure.natural = fontMetrics().horizontalAdvance(m_measure.plain);
        // Forces a new line count even when the width stays the same, because the text or font has
        // changed.
        m_measure.linesWidth = -1;
    }
    const QString &plain = m_measure.plain;
    // A tracked width of 400 at ratio 0.5 gives 200; layout margins of 9 on each side leave 182
    // for a label without margins.
    int available = static_cast<int>(m_tracked->width() * m_ratio);
    int height = GetBaseHeight();
    const int natural = m_measure.natural;
    const QMargins cm = contentsMargins();
    const int extra = cm.left() + cm.right() + 2 * margin();
    available -= extra;
    if (QLayout *layout = m_tracked->layout()) {
        const QMargins lm = layout->contentsMargins();
        available -= lm.left() + lm.right();
    }
    int width = 0;
    if (m_policy == POLICY_FULL_WIDTH || extra + natural > available) {
        if (m_measure.linesWidth != available) {
            m_measure.linesWidth = available;
            m_measure.lines = GetLineCount(available, plain);
        }
        const int lines = m_measure.lines;
        // The base height already covers the first line: with base 20 and spacing 16, three lines
        // give 52. Empty text counts 0 lines and keeps the base height.
        height += qMax(lines - 1, 0) * GetIncrementHeight();
        width = available;
    } else {
        width = extra + natural;
    }
    return QSize(width, height);
}

int BorvWrapLabel::heightForWidth(int width) const
{
    // A width narrower than the label's present one is answered for the present one.
    if (m_ratio == kAutoWrapOff) {
        return QLabel::heightForWidth(qMax(this->width(), width));
    }
    return sizeHint().height();
}

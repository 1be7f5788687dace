/*
 * Keeps the complete text apart from the string handed to QLabel, which may be elided. setText is
 * the central step: it picks the format, elides, sets the tooltip and passes the result on.
 * setTextFormat and resizeEvent call it again with the complete text, so the cut follows the
 * current format and width. The size hint of a plain one-line text is measured from the complete
 * text, so eliding does not shrink it.
 */
#include "widget/label/BorvElideLabel.h"

#include <QStyle>
#include <QTextDocument>

#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/label/BorvLabelStyle.h"

BorvElideLabel::BorvElideLabel(QWidget *parent) : QLabel(parent)
{
    setMinimumSize(
        0, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_ELIDE_LABEL, SKIN_BORV_ELIDE_LABEL::MIN_HEIGHT));
    // setStyle does not take ownership; the label is passed as parent so that it deletes the
    // style.
    setStyle(new BorvLabelStyle(this));
}

BorvElideLabel::BorvElideLabel(const QString &text, QWidget *parent) : BorvElideLabel(parent)
{
    setText(text);
}

bool BorvElideLabel::IsRich(const QString &text) const
{
    return m_format == Qt::RichText || (m_format == Qt::AutoText && Qt::mightBeRichText(text));
}

void BorvElideLabel::setTextFormat(Qt::TextFormat format)
{
    m_format = format;
    setText(m_completeText);
}

void BorvElideLabel::setText(QString strText)
{
    const bool changed = (m_completeText != strText);
    m_completeText = strText;
    m_textEmpty = strText.isEmpty();
    QString shown = strText;
    if (!IsRich(strText) && !wordWrap()) {
        const int width = contentsRect().width();
        const QFontMetrics metrics = fontMetrics();
        shown = metrics.elidedText(strText, Qt::ElideRight, width);
        // An empty text gets no tooltip even with the force-tip flag, as eliding leaves it
        // unchanged.
        if ((m_forceTip && !m_textEmpty) || shown != strText) {
            setToolTip(RichToolTip(strText));
        } else {
            setToolTip(QString());
        }
        // The placeholder replaces the shown string only; m_completeText stays empty, and so does
        // what the size hint measures.
        if (m_textEmpty) {
            shown = metrics.elidedText(m_emptyText, Qt::ElideRight, width);
        }
        // Under Qt::AutoText this keeps QLabel from guessing again on the elided string.
        QLabel::setTextFormat(Qt::PlainText);
    } else {
        QLabel::setTextFormat(m_format);
    }
    QLabel::setText(shown);
    // Two long texts can elide to the same shown string although their size hints differ, so the
    // complete texts decide.
    if (changed) {
        updateGeometry();
    }
}

QString BorvElideLabel::GetCompleteText() const
{
    return m_completeText;
}

void BorvElideLabel::SetEmptyText(const QString &text)
{
    // Only stored here; setText reads it, so it shows from the next text or resize.
    m_emptyText = text;
}

QString BorvElideLabel::GetEmptyText() const
{
    return m_emptyText;
}

void BorvElideLabel::SetForceTip(bool force)
{
    m_forceTip = force;
}

void BorvElideLabel::SetHighlight(bool highlight)
{
    if (highlight == m_highlight) {
        return;
    }
    m_highlight = highlight;
    RepolishIfPolished(this);
}

bool BorvElideLabel::GetHighlight() const
{
    return m_highlight;
}

void BorvElideLabel::SetData(QVariant data)
{
    m_data = data;
}

QVariant BorvElideLabel::GetData() const
{
    return m_data;
}

bool BorvElideLabel::UsesLabelSizing() const
{
    return pixmap(Qt::ReturnByValue).isNull() == false || wordWrap() || IsRich(text());
}

void BorvElideLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Setting a text would replace a pixmap, so a label that shows one is left alone.
    if (pixmap(Qt::ReturnByValue).isNull()) {
        setText(GetCompleteText());
    }
}

QSize BorvElideLabel::sizeHint() const
{
    if (UsesLabelSizing()) {
        return QLabel::sizeHint();
    }
    // A width of -1 means no limit; the text is then measured within 2000 pixels unless a minimum
    // width is set.
    return sizeForWidth(-1);
}

int BorvElideLabel::heightForWidth(int width) const
{
    if (UsesLabelSizing()) {
        return QLabel::heightForWidth(width);
    }
    return sizeForWidth(width).height();
}

QSize BorvElideLabel::sizeForWidth(int width) const
{
    if (minimumWidth() > 0) {
        width = qMax(width, minimumWidth());
    }
    const int m = margin();
    int hextra = 2 * m;
    int vextra = 2 * m;
    const QFontMetrics metrics = fontMetrics();
    int ind = indent();
    if (ind < 0 && frameWidth() > 0) {
        // With margin 2 and an "x" 7 pixels wide, ind is 7 - 4 = 3, and a left-aligned text gets
        // hextra 4 + 3 = 7.
        ind = metrics.horizontalAdvance(QLatin1Char('x')) - 2 * m;
    }
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (ind > 0) {
        if ((align & Qt::AlignLeft) || (align & Qt::AlignRight)) {
            hextra += ind;
        }
        if ((align & Qt::AlignTop) || (align & Qt::AlignBottom)) {
            vextra += ind;
        }
    }
    const QMargins cm = contentsMargins();
    const int flags = static_cast<int>(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const QRect bounds = metrics.boundingRect(
        0, 0, (width < 0 ? 2000 : width) - hextra - cm.left() - cm.right(), 2000, flags, m_completeText);
    return QSize(bounds.width() + hextra + cm.left() + cm.right(),
                 bounds.height() + vextra + cm.top() + cm.bottom())
        .expandedTo(minimumSize());
}

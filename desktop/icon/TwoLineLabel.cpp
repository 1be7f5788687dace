#include "desktop/icon/TwoLineLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

TwoLineLabel::TwoLineLabel(QWidget *parent, Qt::AlignmentFlag align) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_firstLine = new QLabel(this);
    m_secondLine = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_firstLine, 0, align);
    layout->addWidget(m_secondLine, 0, align);
    m_firstLine->setAlignment(align);
    m_secondLine->setAlignment(align);
}

void TwoLineLabel::SetText(const QString &text)
{
    m_text = text;
    if (text.contains(QLatin1String("<div>"))) {
        SetDivStyleText(text);
        return;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString simple = text.trimmed().replace(blanks, QStringLiteral(" "));
    if (!WordWrap(simple)) {
        CharWrap(simple);
    }
}

void TwoLineLabel::SetSize(int width, int height)
{
    setFixedSize(width, height);
    m_firstLine->setFixedSize(width, height / 2);
    m_secondLine->setFixedSize(width, height / 2);
    Relayout();
}

void TwoLineLabel::SetStyleSheet(const QString &styleSheet)
{
    for (QLabel *line : {m_firstLine, m_secondLine}) {
        // A polished line takes the new sheet at once; one not yet polished takes it now, so that
        // the text is measured in the sheet's font, and is not polished a second time when shown.
        line->setStyleSheet(styleSheet);
        line->ensurePolished();
    }
    Relayout();
}

void TwoLineLabel::PolishLines()
{
    for (QLabel *line : {m_firstLine, m_secondLine}) {
        line->ensurePolished();
    }
    Relayout();
}

void TwoLineLabel::Relayout()
{
    SetText(m_text);
}

bool TwoLineLabel::WordWrap(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QFontMetrics first(m_firstLine->font());
    const int width1 = m_firstLine->width();
    int fit = 0;
    for (int k = 1; k <= words.size(); ++k) {
        if (first.horizontalAdvance(words.mid(0, k).join(QLatin1Char(' '))) > width1) {
            break;
        }
        fit = k;
    }
    const QString line1 = words.mid(0, fit).join(QLatin1Char(' '));
    const QString line2 = words.mid(fit).join(QLatin1Char(' '));
    if (QFontMetrics(m_secondLine->font()).horizontalAdvance(line2) > m_secondLine->width()) {
        return false;
    }
    m_firstLine->setText(line1);
    m_secondLine->setText(line2);
    return true;
}

void TwoLineLabel::CharWrap(const QString &text)
{
    const QFontMetrics first(m_firstLine->font());
    const int width1 = m_firstLine->width();
    const QString hyphen = QStringLiteral("-");
    int at = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (first.horizontalAdvance(text.left(i + 1) + hyphen) > width1) {
            at = i;
            break;
        }
    }
    QString line1;
    QString line2;
    if (at < 0) {
        line1 = text;
    } else {
        const bool blankBefore = at > 0 && text.at(at - 1).isSpace();
        if (blankBefore || text.at(at).isSpace()) {
            line1 = text.left(at).trimmed();
        } else {
            line1 = text.left(at) + hyphen;
        }
        line2 = text.mid(at).trimmed();
    }
    line2 = QFontMetrics(m_secondLine->font()).elidedText(line2, Qt::ElideRight, m_secondLine->width());
    m_firstLine->setText(line1);
    m_secondLine->setText(line2);
}

void TwoLineLabel::SetDivStyleText(const QString &text)
{
    QString rest = text;
    rest.remove(QStringLiteral("</div>"));
    const QStringList parts = rest.split(QStringLiteral("<div>"), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        return;
    }
    m_firstLine->setText(
        QFontMetrics(m_firstLine->font()).elidedText(parts.at(0), Qt::ElideRight, m_firstLine->width()));
    m_secondLine->setText(
        QFontMetrics(m_secondLine->font()).elidedText(parts.at(1), Qt::ElideRight, m_secondLine->width()));
}

/*
 * Breaks a caption over two child labels, measured against their current fonts and widths.
 * SetSize, SetStyleSheet and PolishLines change what the text is measured with and then run
 * SetText again on the kept text through Relayout. BreakLines does the breaking without a widget,
 * so AppPanelIcon gets the same lines for its own painting: SplitDivs for marked-up text,
 * otherwise WordWrap with CharWrap as the fallback.
 */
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
    QString line1;
    QString line2;
    // When the text cannot be split, the labels keep what they showed, while m_text already holds
    // the new text for the next layout.
    if (BreakLines(text, QFontMetrics(m_firstLine->font()), m_firstLine->width(), QFontMetrics(m_secondLine->font()),
                   m_secondLine->width(), &line1, &line2)) {
        m_firstLine->setText(line1);
        m_secondLine->setText(line2);
    }
}

bool TwoLineLabel::BreakLines(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                              int width2, QString *line1, QString *line2)
{
    if (text.contains(QLatin1String("<div>"))) {
        return SplitDivs(text, first, width1, second, width2, line1, line2);
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Runs of blanks, tabs and line breaks become one blank, so the wrapping below can split and
    // rejoin at single blanks without altering the text.
    const QString simple = text.trimmed().replace(blanks, QStringLiteral(" "));
    // WordWrap writes its outputs only on success, so CharWrap starts afresh.
    if (!WordWrap(simple, first, width1, second, width2, line1, line2)) {
        CharWrap(simple, first, width1, second, width2, line1, line2);
    }
    return true;
}

void TwoLineLabel::SetSize(int width, int height)
{
    setFixedSize(width, height);
    // Integer division: a height of 41 gives two lines of 20.
    m_firstLine->setFixedSize(width, height / 2);
    m_secondLine->setFixedSize(width, height / 2);
    // Has to follow the new sizes, as the lines' widths decide the breaks.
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

bool TwoLineLabel::WordWrap(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                            int width2, QString *line1, QString *line2)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int fit = 0;
    for (int k = 1; k <= words.size(); ++k) {
        if (first.horizontalAdvance(words.mid(0, k).join(QLatin1Char(' '))) > width1) {
            break;
        }
        fit = k;
    }
    const QString rest = words.mid(fit).join(QLatin1Char(' '));
    // The remainder must fit whole, since eliding is left to CharWrap. With lines of 10 units the
    // 11 of "Manager Pro" are too many and the word break is given up. A first word that is too
    // wide leaves fit at 0 and the entire text as the remainder.
    if (second.horizontalAdvance(rest) > width2) {
        return false;
    }
    *line1 = words.mid(0, fit).join(QLatin1Char(' '));
    *line2 = rest;
    return true;
}

void TwoLineLabel::CharWrap(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                            int width2, QString *line1, QString *line2)
{
    const QString hyphen = QStringLiteral("-");
    int at = -1;
    for (int i = 0; i < text.size(); ++i) {
        // The hyphen is measured along with the text, so there is room for it if the break falls
        // inside a word. In the example with lines of 10, the break comes at index 9: "Storage M-"
        // and "anager Pro".
        if (first.horizontalAdvance(text.left(i + 1) + hyphen) > width1) {
            at = i;
            break;
        }
    }
    QString head;
    QString rest;
    if (at < 0) {
        // No break was needed: the first line takes everything and the second stays empty.
        head = text;
    } else {
        const bool blankBefore = at > 0 && text.at(at - 1).isSpace();
        // A break next to a blank separates two words, so it gets no hyphen and the blank is
        // trimmed away.
        if (blankBefore || text.at(at).isSpace()) {
            head = text.left(at).trimmed();
        } else {
            head = text.left(at) + hyphen;
        }
        rest = text.mid(at).trimmed();
    }
    *line1 = head;
    *line2 = second.elidedText(rest, Qt::ElideRight, width2);
}

bool TwoLineLabel::SplitDivs(const QString &text, const QFontMetrics &first, int width1, const QFontMetrics &second,
                             int width2, QString *line1, QString *line2)
{
    QString rest = text;
    rest.remove(QStringLiteral("</div>"));
    // Skipping empty parts drops the empty piece before the first opening tag. It also drops an
    // empty div, so a text with one filled and one empty div counts one part and is refused.
    const QStringList parts = rest.split(QStringLiteral("<div>"), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        return false;
    }
    *line1 = first.elidedText(parts.at(0), Qt::ElideRight, width1);
    *line2 = second.elidedText(parts.at(1), Qt::ElideRight, width2);
    return true;
}

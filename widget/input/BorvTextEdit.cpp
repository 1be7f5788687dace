/*
 * Text flows from the widget through Check, which only judges, to Validate, which stores the
 * reason and turns it into the Legal mark and the tooltip. Losing focus and Revert take this way,
 * while Reset sets the legal state directly, because an emptied required field would fail the
 * check. Revert and IsDirty work against the same original text.
 */
#include "widget/input/BorvTextEdit.h"

#include <QRegularExpression>
#include <QStyle>

#include "strings/StrTable.h"
#include "widget/Repolish.h"
#include "widget/input/BorvFieldReason.h"

namespace BorvTextEditFile {

const QRegularExpression &UrlPattern()
{
    // A URL with host, optional port, path and a query of at least one name=value pair.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(http|https):\\/\\/([A-Za-z0-9\\.-]+)(:[\\d]+)?[^\\?]*(\\?(\\w*)=([^&]*)(&.*)?)")));
    return pattern;
}

}  // namespace BorvTextEditFile

BorvTextEdit::BorvTextEdit(QWidget *parent, TextEditVType type, bool allowBlank, int maxLength)
    : QTextEdit(parent), m_allowBlank(allowBlank), m_maxLength(qMax(0, maxLength)), m_vtype(type)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

void BorvTextEdit::SetOriToolTip(const QString &tip)
{
    m_oriToolTip = tip;
    setToolTip(tip);
}

TextInvalidReason BorvTextEdit::Check(const QString &text) const
{
    // Decided before the format, so an empty URL field passes when blanks are allowed, although
    // the pattern would reject it.
    if (text.isEmpty()) {
        return m_allowBlank ? TEXT_VALID : TEXT_INVALID_BLANK;
    }
    if (m_vtype == TEXT_VTYPE_URL && !BorvTextEditFile::UrlPattern().match(text).hasMatch()) {
        return TEXT_INVALID_FORMAT;
    }
    // The limit itself is allowed: with 10, a text of 10 passes and one of 11 fails. size() counts
    // UTF-16 units.
    if (m_maxLength > 0 && text.size() > m_maxLength) {
        return TEXT_INVALID_LENGTH;
    }
    return TEXT_VALID;
}

TextInvalidReason BorvTextEdit::Validate()
{
    m_reason = Check(toPlainText());
    SetLegal(m_reason == TEXT_VALID);
    switch (m_reason) {
        case TEXT_INVALID_BLANK:
            setToolTip(StrTable::LoadStr(StrTable::extlang_fieldblank));
            break;
        case TEXT_INVALID_FORMAT:
            setToolTip(StrTable::LoadStr(StrTable::extlang_urlText));
            break;
        case TEXT_INVALID_LENGTH:
            setToolTip(StrTable::LoadStr(StrTable::extlang_fieldmaxlen)
                           .replace(QLatin1String("{0}"), QString::number(m_maxLength)));
            break;
        case TEXT_VALID:
            setToolTip(m_oriToolTip);
            break;
    }
    return m_reason;
}

void BorvTextEdit::SetLegal(bool legal)
{
    if (legal) {
        BorvFieldReason::Clear(this);
    }
    m_legal = legal;
    // Qt does not re-evaluate style-sheet property selectors when a property changes, so the new
    // mark shows only after a repolish.
    RepolishIfPolished(this);
}

void BorvTextEdit::SetNoFocusBlueStyle(bool noFocus)
{
    setProperty("NoFocus", noFocus);
    RepolishIfPolished(this);
}

void BorvTextEdit::setText(const QString &text)
{
    // QTextEdit::setText would guess between plain and rich text; setPlainText keeps markup as
    // literal characters.
    setPlainText(text);
    MoveCursorToStart();
}

void BorvTextEdit::MoveCursorToStart()
{
    moveCursor(QTextCursor::Start);
}

void BorvTextEdit::Reset()
{
    m_oriText.clear();
    clear();
    MoveCursorToStart();
    // A legal field explains nothing: the last failure's text goes with the mark.
    m_reason = TEXT_VALID;
    setToolTip(m_oriToolTip);
    SetLegal(true);
}

void BorvTextEdit::Revert()
{
    setPlainText(m_oriText);
    MoveCursorToStart();
    // The restored text may itself be illegal, so the mark and tooltip are worked out anew.
    Validate();
}

bool BorvTextEdit::IsDirty()
{
    return toPlainText() != m_oriText;
}

bool BorvTextEdit::IsDefault()
{
    return toPlainText().isEmpty();
}

void BorvTextEdit::CommitChange()
{
    m_oriText = toPlainText();
}

void BorvTextEdit::focusOutEvent(QFocusEvent *event)
{
    Validate();
    MoveCursorToStart();
    QTextEdit::focusOutEvent(event);
}

void BorvTextEdit::showEvent(QShowEvent *event)
{
    MoveCursorToStart();
    QTextEdit::showEvent(event);
}

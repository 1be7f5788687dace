#pragma once
// The kit's multi-line input field. It checks its plain text when it loses focus (and on
// Revert): required, URL format, maximum length, in that order, the first failure deciding. It
// marks itself through the style-sheet property "Legal" and explains the failure in its
// tooltip; while legal the tooltip is the one its owner set (SetOriToolTip). The field is
// validated never while typing. As a BorvRevertable it compares its plain text with an original
// text that moves only by SetOriText, CommitChange and Reset. GUI thread only.

#include <QTextEdit>

#include "widget/mixin/BorvRevertable.h"

enum TextEditVType : int
{
    TEXT_VTYPE_NONE = 0,
    TEXT_VTYPE_URL = 1,
};

enum TextInvalidReason : int
{
    TEXT_VALID = 0,
    TEXT_INVALID_BLANK = 1,
    TEXT_INVALID_FORMAT = 2,
    TEXT_INVALID_LENGTH = 3,
};

class BorvTextEdit : public QTextEdit, public BorvRevertable
{
    Q_OBJECT
    Q_PROPERTY(bool Legal READ IsLegal WRITE SetLegal)
public:
    // maxLength: characters of the plain text; 0 or less means no limit.
    explicit BorvTextEdit(QWidget *parent = nullptr, TextEditVType type = TEXT_VTYPE_NONE,
                          bool allowBlank = true, int maxLength = 0);

    void SetOriText(const QString &text) { m_oriText = text; }
    QString GetOriText() const { return m_oriText; }
    void SetOriToolTip(const QString &tip);
    QString GetOriToolTip() const { return m_oriToolTip; }
    void SetVType(TextEditVType type) { m_vtype = type; }
    void SetMaxLength(int maxLength) { m_maxLength = qMax(0, maxLength); }
    void SetAllowBlank(bool allow) { m_allowBlank = allow; }

    TextInvalidReason Validate();
    bool IsLegal() const { return m_legal; }
    void SetLegal(bool legal);
    TextInvalidReason GetInvalidReason() const { return m_reason; }
    // With it set the focused field looks hovered instead of carrying the blue focus border.
    void SetNoFocusBlueStyle(bool noFocus);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

public slots:
    // Replaces the text and puts the cursor at the start; the original text stays.
    void setText(const QString &text);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void MoveCursorToStart();
    TextInvalidReason Check(const QString &text) const;

    bool m_allowBlank = true;
    bool m_legal = true;
    int m_maxLength = 0;
    TextEditVType m_vtype = TEXT_VTYPE_NONE;
    TextInvalidReason m_reason = TEXT_VALID;
    QString m_oriToolTip;
    QString m_oriText;
};

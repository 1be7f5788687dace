#pragma once
// The single-line text field of the client's forms. A validation type chosen at construction
// installs an input filter (what can be typed), a format rule, a default maximum length and the
// key set of the on-screen keyboard. Validate() runs a fixed chain of checks (blank, format and
// ranges, length, unique names, confirm partner, e-mail rules, then the pluggable validators);
// the first failing check gives the InvalidReason. The result is published as the dynamic
// property "Legal" (the style sheet paints an illegal field red), as the tooltip (the reason's
// text; the original tooltip while legal) and by SigValidated. Typing never changes the legal
// state: the field checks itself on focus-out, on Revert() and whenever its owner asks.
//
// It implements the revert protocol around an original text and serves as a filter condition
// whose value is its text. A disabled field always shows as legal. GUI thread only.

#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/keyboard/KeyboardEnableType.h"
#include "widget/mixin/BorvRevertable.h"

class BorvLineEditValidator;
class QPushButton;
class QRegExpValidator;

enum LineEditVType : int
{
    VTYPE_NONE = 0,
    VTYPE_NAME = 1,
    VTYPE_IPV4 = 2,
    VTYPE_IPV4_HOST = 3,
    VTYPE_IPV6 = 4,
    VTYPE_NETMASK = 5,
    VTYPE_HOST = 6,
    VTYPE_PORT = 7,
    VTYPE_NUMBER = 8,
    VTYPE_COLOR = 9,
    VTYPE_EMAIL = 11,
    VTYPE_SHARE_NAME = 12,
    VTYPE_EMAIL_LIST = 13,
    VTYPE_MINUTE = 14,
    VTYPE_HOUR = 15,
    VTYPE_VERIFY_CODE = 16,
    VTYPE_NO_AMP = 17,
    VTYPE_DECIMAL = 18,
    VTYPE_ALNUM = 19,
};

enum InvalidReason : int
{
    REASON_NONE = 0,
    REASON_FORMAT = 1,
    REASON_BLANK = 2,
    REASON_TOO_LONG = 3,
    REASON_DUPLICATE = 4,
    REASON_INT_RANGE = 5,
    REASON_CONFIRM_MISMATCH = 6,
    REASON_EMAIL_FORMAT = 7,
    REASON_DUPLICATE_ACCOUNT = 8,
    REASON_TOO_MANY_ACCOUNTS = 9,
    REASON_EXTERNAL = 10,
    REASON_VALIDATOR = 11,
    REASON_FLOAT_RANGE = 12,
};

class BorvLineEdit : public QLineEdit, public BorvRevertable, public BorvVarNameConditionData
{
    Q_OBJECT
    Q_PROPERTY(bool Legal READ IsLegal WRITE SetLegal)
public:
    // maxLength -1 takes the type's default; 0 means no length check (input is never cut).
    explicit BorvLineEdit(QWidget *parent = nullptr, LineEditVType type = VTYPE_NONE, bool allowBlank = true,
                          int maxLength = -1);
    ~BorvLineEdit() override;

    // Runs every check and publishes the result; REASON_NONE (0) means legal.
    InvalidReason Validate();
    // Marks the field legal or illegal from outside (reason REASON_EXTERNAL when illegal). An
    // empty tip shows the original tooltip; with richText the tip is shown wrapped in a link tag
    // (a tip that would show as plain text keeps showing literally).
    void SetStatus(bool legal, QString tip, bool richText);
    bool IsLegal() const;
    // Stores the flag and re-polishes, so that the "Legal" rules of the style sheet apply at once.
    void SetLegal(bool legal);
    InvalidReason GetInvalidReason() const;

    // Changes the type and its input filter (the keyboard type and maximum length stay); a type
    // without a filter (none, e-mail, minute, hour) removes the previous one.
    void SetVType(LineEditVType type);
    LineEditVType GetVType() const;
    void SetAllowBlank(bool allow);
    bool IsAllowBlank() const;
    void SetMaxLength(int length);
    int GetMaxLength() const;
    void SetValidateOnFocusOut(bool on);
    void SetValidateOnRevert(bool on);
    void SetKbdType(KEYBOARD_ENABLE_TYPE type);
    KEYBOARD_ENABLE_TYPE GetKbdType() const;
    void SetUserEdited(const bool &edited);
    bool IsUserEdited() const;
    // The clean button once enabled (made when the field first holds a text, or here).
    QPushButton *GetCleanBtn() const;

    // Only for the integer types (port, number, minute, hour). Each bound applies on its own: a
    // bound left at INT_MIN or INT_MAX excludes nothing. With toolTip the range text becomes the
    // original tooltip.
    void SetIntRange(int min, int max, bool toolTip = true);
    std::pair<int, int> GetIntRange() const;
    void RemoveIntRange();
    // Only for VTYPE_DECIMAL; precision is the number of decimals of the range text.
    void SetFloatRange(double min, double max, int precision, bool toolTip = true);
    std::pair<double, double> GetFloatRange() const;
    int GetFloatPrecision() const;
    void RemoveFloatRange();

    void SetUniqueTextList(const QStringList &texts, bool caseSensitive);
    // For a list too long to copy into the field: asked at every check with the entry, true when
    // the entry is taken (the duplicate reason, as a text of the list). None when empty.
    void SetUniqueTextRule(std::function<bool(const QString &text)> taken);
    // Paths are "<prefix>/<name>"; the entry must not produce one of them under prefix.
    void SetUniqueFolderList(const QStringList &paths, QString prefix);
    // Called on the confirmation field with the password field; re-checked whenever the password
    // field finishes editing.
    void SetConfirmPasswordEdit(BorvLineEdit *password);
    // Replaces the built-in text of one reason for this field.
    void SetInvalidToolTip(InvalidReason reason, const QString &text);

    void SetOriText(const QString &text);
    QString GetOriText() const;
    // Also shows it as tooltip at once.
    void SetOriToolTip(const QString &tip);
    QString GetOriToolTip() const;

    // Validators are asked in the order added; the first failing one decides and gives the
    // tooltip. The field does not own its validators; one destroyed while attached is dropped.
    void AddValidator(BorvLineEditValidator *validator);
    void RemoveValidator(BorvLineEditValidator *validator);
    void ClearValidator();

    void SetCleanBtnEnabled(bool enabled);
    void ToUpperText();
    // Copies type, blank flag, maximum length, integer range and unique lists into other.
    void CloneConfig(BorvLineEdit *other);

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    QStringList GetConditionValue() const override;

signals:
    void SigValidated(bool blLegal, QString strToolTip);

public slots:
    // Hides QLineEdit::setText: also moves the cursor to the start, so that the beginning of a
    // long text is visible.
    void setText(const QString &strText);
    void SlotEmtpyText();
    void SlotUpdateBtn();
    void SlotPasswordChanged();
    void SlotTextEdited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    // The right text margin the clean button needs now (0 without it or without text).
    int CleanBtnMargin() const;
    void SetRightTextMargin(int right);

private:
    void EnsureCleanBtn();
    bool IsIntType() const;
    bool IsIntRangeActive() const;
    bool IsFloatRangeActive() const;
    QString IntRangeText() const;
    QString FloatRangeText() const;
    QString BuiltInReasonText(InvalidReason reason) const;
    // The caller's text of a reason, else the built-in one.
    QString ReasonText(InvalidReason reason) const;
    InvalidReason CheckFormat(const QString &text) const;
    InvalidReason CheckEmail(const QString &text);
    void StripIpv4LeadingZeros();

    LineEditVType m_vtype = VTYPE_NONE;
    bool m_allowBlank = true;
    int m_maxLength = 0;
    int m_intMin;
    int m_intMax;
    double m_floatMin;
    double m_floatMax;
    int m_floatPrecision = 0;
    KEYBOARD_ENABLE_TYPE m_kbdType = KBD_TYPE_ALL;
    bool m_validateOnFocusOut = true;
    bool m_validateOnRevert = true;
    bool m_legal = true;
    bool m_cleanBtnEnabled = false;
    // Whether the clean button was ever enabled; it is made with the first text.
    bool m_cleanBtnWanted = false;
    QPushButton *m_cleanBtn = nullptr;
    QRegExpValidator *m_inputFilter = nullptr;
    bool m_userEdited = false;
    InvalidReason m_reason = REASON_NONE;
    QString m_oriText;
    QString m_oriToolTip;
    QStringList m_uniqueTexts;
    bool m_uniqueCaseSensitive = false;
    std::function<bool(const QString &)> m_uniqueRule;
    QStringList m_uniqueFolders;
    QString m_folderPrefix;
    QMap<int, QString> m_reasonTexts;
    QPointer<QLineEdit> m_confirmPartner;
    QList<QPointer<BorvLineEditValidator>> m_validators;
};

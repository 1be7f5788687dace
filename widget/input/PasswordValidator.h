#pragma once
// Checks a new password against the server's password rules while it is typed into a validating
// line edit (BorvLineEdit::AddValidator). The rule object is the server's (members
// "mixed_case", "included_special_char", "included_numeric_char", "exclude_username",
// "min_length_enable" and "min_length"; a member of another type counts as missing); until
// SetRules gives one, every password passes. Every enabled rule is checked, in that fixed order,
// and one message lists all that are broken. A password made only of the placeholder character
// (U+001F) stands for an unchanged password and passes untested.
//
// The name and description the password must not contain come from attached widgets, held by
// guarded pointers (a widget destroyed later is skipped); the validator owns none of them. It is
// normally a child of the field it checks. GUI thread only.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <json/json.h>

#include "widget/input/BorvLineEditValidator.h"

class PasswordValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    // The character of which an untouched placeholder password is made.
    static constexpr ushort kPlaceHolderChar = 0x1F;

    explicit PasswordValidator(QObject *parent = nullptr);

    void SetRules(const Json::Value &rules);
    Json::Value GetRules() const { return m_rules; }
    // A null pointer detaches. Callers attach the label or the edit of each pair, depending on
    // whether the name or description is shown read-only or can be typed.
    void SetUserNameLabel(QLabel *label) { m_userNameLabel = label; }
    void SetUserNameEdit(QLineEdit *edit) { m_userNameEdit = edit; }
    void SetUserDescLabel(QLabel *label) { m_userDescLabel = label; }
    void SetUserDescEdit(QLineEdit *edit) { m_userDescEdit = edit; }
    QLabel *GetUserNameLabel() const { return m_userNameLabel.data(); }

    bool Validate(const QString &text, QString &error) const override;

    // The single checks: each appends its failure text to failures when the password breaks it.
    void CheckMixedCase(const QString &text, QStringList &failures) const;
    void CheckIncludeSpecial(const QString &text, QStringList &failures) const;
    void CheckIncludeNumeric(const QString &text, QStringList &failures) const;
    void CheckExcludeUserName(const QString &text, QStringList &failures) const;
    void CheckLength(const QString &text, QStringList &failures) const;
    // False when the password contains the widget's (non-empty) text, whatever the letter case.
    static bool CheckExcludeLabel(const QString &text, const QPointer<QLabel> &label);
    static bool CheckExcludeLineEdit(const QString &text, const QPointer<QLineEdit> &edit);

    // The 32 printable ASCII punctuation characters and the space.
    static const QString &SpecialChars();

private:
    // The rule object read once: Validate runs on every keystroke.
    struct RuleFlags
    {
        bool mixedCase = false;
        bool special = false;
        bool numeric = false;
        bool excludeUser = false;
        bool length = false;
        int minLength = 0;
    };

    Json::Value m_rules;
    RuleFlags m_flags;
    QPointer<QLabel> m_userNameLabel;
    QPointer<QLineEdit> m_userNameEdit;
    QPointer<QLabel> m_userDescLabel;
    QPointer<QLineEdit> m_userDescEdit;
};

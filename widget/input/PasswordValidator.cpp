/*
 * Reads the server's rule object into flags once, then tests each text against the enabled ones.
 * Validate first lets a placeholder text through, then runs the single checks, each of which
 * appends at most one failure text to a shared list, and finally joins that list into one message.
 * The user name check reads the attached widgets on each call, so it follows their current text.
 */
#include "widget/input/PasswordValidator.h"

#include <bitset>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"

namespace PasswordValidatorFile {

// Whether a UTF-16 unit is one of the special characters, from a table of the ASCII range.
bool IsSpecial(ushort unit)
{
    // Filled on the first call only. bitset::set throws for a position of 128 or more, so
    // SpecialChars must stay within ASCII.
    static const std::bitset<128> table = [] {
        std::bitset<128> bits;
        for (const QChar c : PasswordValidator::SpecialChars()) {
            bits.set(c.unicode());
        }
        return bits;
    }();
    // The range test has to come first, because test() throws beyond the table.
    return unit < 128 && table.test(unit);
}

// The whole text of a label: an eliding label shows only a part of it.
QString FullText(const QLabel *label)
{
    if (const auto *elide = qobject_cast<const BorvElideLabel *>(label)) {
        return elide->GetCompleteText();
    }
    return label->text();
}

}  // namespace PasswordValidatorFile

PasswordValidator::PasswordValidator(QObject *parent) : BorvLineEditValidator(parent) {}

void PasswordValidator::SetRules(const Json::Value &rules)
{
    m_rules = rules;
    // A missing member falls back to the default given here, so an empty object switches every
    // rule off.
    m_flags.mixedCase = JsonIn(rules, "mixed_case", false);
    m_flags.special = JsonIn(rules, "included_special_char", false);
    m_flags.numeric = JsonIn(rules, "included_numeric_char", false);
    m_flags.excludeUser = JsonIn(rules, "exclude_username", false);
    m_flags.length = JsonIn(rules, "min_length_enable", false);
    m_flags.minLength = JsonIn(rules, "min_length", 0);
}

const QString &PasswordValidator::SpecialChars()
{
    static const QString strSpecialChars = QStringLiteral("~`!@#$%^&*()-_+={[}]|\\:;\"'<,>.?/ ");
    return strSpecialChars;
}

bool PasswordValidator::Validate(const QString &text, QString &error) const
{
    // Without this test an empty text would leave placeHolder true and pass untested; instead it
    // has to meet the rules like any other.
    if (!text.isEmpty()) {
        bool placeHolder = true;
        for (const QChar c : text) {
            if (c.unicode() != kPlaceHolderChar) {
                placeHolder = false;
                break;
            }
        }
        if (placeHolder) {
            return true;
        }
    }
    // The list order follows the checks below. With no capital letter and a minimum of 8 missed,
    // the message ends in the mixed-case text, a comma, and the length text followed by "8.".
    QStringList failures;
    if (m_flags.mixedCase) {
        CheckMixedCase(text, failures);
    }
    if (m_flags.special) {
        CheckIncludeSpecial(text, failures);
    }
    if (m_flags.numeric) {
        CheckIncludeNumeric(text, failures);
    }
    if (m_flags.excludeUser) {
        CheckExcludeUserName(text, failures);
    }
    if (m_flags.length) {
        CheckLength(text, failures);
    }
    if (failures.isEmpty()) {
        return true;
    }
    // The table's sentence is followed by a blank, then the broken rules.
    error = StrTable::LoadStr(StrTable::password_rule_stronger_required) + QLatin1Char(' ') + failures.join(QStringLiteral(", ")) +
            QLatin1Char('.');
    return false;
}

void PasswordValidator::CheckMixedCase(const QString &text, QStringList &failures) const
{
    bool upper = false;
    bool lower = false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Only ASCII letters count: "Abc" has both cases, while an accented capital counts as
        // neither.
        upper = upper || (u >= 'A' && u <= 'Z');
        lower = lower || (u >= 'a' && u <= 'z');
    }
    if (!upper || !lower) {
        failures.append(StrTable::LoadStr(StrTable::password_rule_mixed_case));
    }
}

void PasswordValidator::CheckIncludeSpecial(const QString &text, QStringList &failures) const
{
    for (const QChar c : text) {
        if (PasswordValidatorFile::IsSpecial(c.unicode())) {
            return;
        }
    }
    failures.append(StrTable::LoadStr(StrTable::password_rule_special_char));
}

void PasswordValidator::CheckIncludeNumeric(const QString &text, QStringList &failures) const
{
    for (const QChar c : text) {
        // Compared with the ASCII digits, so digits of other scripts, which QChar::isDigit would
        // accept, do not satisfy the rule.
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            return;
        }
    }
    failures.append(StrTable::LoadStr(StrTable::password_rule_numeric_char));
}

void PasswordValidator::CheckExcludeUserName(const QString &text, QStringList &failures) const
{
    // One hit among the four sources is enough, and the failure text is added once however many of
    // them match.
    if (!CheckExcludeLabel(text, m_userNameLabel) || !CheckExcludeLineEdit(text, m_userNameEdit) ||
        !CheckExcludeLabel(text, m_userDescLabel) || !CheckExcludeLineEdit(text, m_userDescEdit)) {
        failures.append(StrTable::LoadStr(StrTable::password_rule_exclude_user));
    }
}

void PasswordValidator::CheckLength(const QString &text, QStringList &failures) const
{
    const int minimum = m_flags.minLength;
    // The minimum itself passes: with 8, a text of 8 is accepted and one of 7 fails. A minimum of
    // 0 never fails.
    if (text.size() < minimum) {
        failures.append(StrTable::LoadStr(StrTable::password_rule_min_length) + QLatin1Char(' ') +
                        QString::number(minimum));
    }
}

bool PasswordValidator::CheckExcludeLabel(const QString &text, const QPointer<QLabel> &label)
{
    if (label.isNull()) {
        return true;
    }
    const QString shown = PasswordValidatorFile::FullText(label.data());
    // Every string contains the empty string, so without the isEmpty test an empty label would
    // make each password fail. With the label "admin", "myADMIN1" is refused.
    return shown.isEmpty() || !text.contains(shown, Qt::CaseInsensitive);
}

bool PasswordValidator::CheckExcludeLineEdit(const QString &text, const QPointer<QLineEdit> &edit)
{
    if (edit.isNull()) {
        return true;
    }
    const QString typed = edit->text();
    // Even a single typed letter counts: while the edit holds "a", the password "Bar1" is refused.
    return typed.isEmpty() || !text.contains(typed, Qt::CaseInsensitive);
}

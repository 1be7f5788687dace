#pragma once
// Checks that a confirmation field repeats its password field (held by a guarded pointer; without
// one, or once it is gone, everything passes). A page that shows two different fixed texts in
// the two fields to stand for an unchanged password sets them as the dummy pair: while the fields
// hold exactly that pair they count as matching. Comparisons are exact and case-sensitive.
// Normally a child of the confirmation field. GUI thread only.

#include <QLineEdit>
#include <QPointer>

#include "widget/input/BorvLineEditValidator.h"

class PasswordConfirmValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    explicit PasswordConfirmValidator(QObject *parent = nullptr);

    void SetPasswordLineEdit(QLineEdit *edit) { m_passwordEdit = edit; }
    QLineEdit *GetPasswordLineEdit() const { return m_passwordEdit.data(); }
    // Stores the pair and turns the dummy check on.
    void SetDummyPwd(const QString &password, const QString &confirmation);
    // Turns the dummy check off; the pair stays stored.
    void RemoveDummyPwd() { m_dummyMode = false; }
    bool IsDummyMode() const { return m_dummyMode; }
    QString GetDummyPwd() const { return m_dummyPassword; }
    QString GetDummyConfirmPwd() const { return m_dummyConfirmation; }

    bool Validate(const QString &text, QString &error) const override;

protected:
    // Whether password and confirmation are the dummy pair (dummy check on).
    bool IsDummyPair(const QString &password, const QString &confirmation) const;

private:
    QPointer<QLineEdit> m_passwordEdit;
    bool m_dummyMode = false;
    QString m_dummyPassword;
    QString m_dummyConfirmation;
};

#pragma once
// First page of the SMS provider wizard: the provider's name (unique among the other providers)
// and the sample URL. Leaving it parses the URL into the parameter page's rows. GUI thread only.

#include <QStringList>

#include "apps/notification/NotifySmsProviderInfo.h"
#include "widget/window/BorvWizardPage.h"

class BorvElideLabel;
class BorvLineEdit;
class BorvTextEdit;
class NotifySmsProviderWizard;

class NotifySmsProviderMainPage : public BorvWizardPage
{
    Q_OBJECT
public:
    NotifySmsProviderMainPage(ProviderMode mode, QStringList names, const NotifySmsProviderInfo &provider,
                              NotifySmsProviderWizard *wizard);

    int NextId() override { return 1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    bool IsDirty() const;
    bool IsLegal() const;
    QString GetProviderName() const;
    QString GetFullUrl() const;
    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvTextEdit *GetUrlEdit() const { return m_url; }
    static QString NoteText();

private:
    QStringList m_names;
    NotifySmsProviderInfo m_provider;
    ProviderMode m_mode;
    NotifySmsProviderWizard *m_wizard;
    BorvLineEdit *m_name = nullptr;
    BorvTextEdit *m_url = nullptr;
};

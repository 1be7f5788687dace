#pragma once
// Second page of the SMS provider wizard: one category combo box (Username, Password, Phone
// number, Message content, Others) per query parameter of the sample URL, in URL order. In edit
// mode with the name and URL untouched the rows start from the stored template's categories;
// otherwise every row starts at Others. Finish builds the template from the choices
// (NotifySmsUrlTemplate). GUI thread only.

#include <QHash>
#include <QList>
#include <QStringList>

#include "apps/notification/NotifySmsProviderInfo.h"
#include "apps/notification/NotifySmsUrlTemplate.h"
#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class NotifySmsProviderWizard;
class QGridLayout;

class NotifySmsProviderParamPage : public BorvWizardPage
{
    Q_OBJECT
public:
    NotifySmsProviderParamPage(ProviderMode mode, const NotifySmsProviderInfo &provider,
                               NotifySmsProviderWizard *wizard);

    int NextId() override { return -1; }
    int Relayout(const QString &url);
    int ParseUrl(const QString &url);
    int ParseTpl(const QString &tpl);
    int CreateTemplate();
    void ClearForm();
    void InitUi();
    bool IsDirty() const;
    bool IsLegal() const { return true; }
    bool IsSSLNeeded() const { return m_parser.IsSSLNeeded(); }
    int GetPort() const { return m_parser.GetPort(); }
    QString GetTemplate() const { return m_template; }
    QString GetProviderSepChar() const { return m_separator; }
    const QList<BorvComboBox *> &GetCategoryBoxes() const { return m_boxes; }
    const QList<PairKeyValue> &GetUrlItems() const { return m_parser.GetItems(); }

private:
    void InitForm();

    QStringList m_categoryTexts;
    QString m_url;
    QString m_template;
    QString m_separator;
    NotifySmsUrlTemplate m_parser;
    QList<PairKeyValue> m_tplItems;
    QList<BorvComboBox *> m_boxes;
    QHash<int, QString> m_placeholderOf;
    QHash<QString, int> m_categoryOf;
    ProviderMode m_mode;
    NotifySmsProviderWizard *m_wizard;
    NotifySmsProviderInfo m_provider;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
};

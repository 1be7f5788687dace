#pragma once
// The batch wizard's last page: one account and a naming rule for every ticked server. GUI
// thread only.

#include <QList>
#include <QStringList>

#include "apps/cms/CrvRecord.h"
#include "widget/window/BorvWizardPage.h"

class AddBatchEditPage;

class AddBatchEditWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    AddBatchEditWizardPage(QWidget *parent, const QList<CrvRecord> &records, const QStringList &usedNames);

    QString GetAccount() const;
    QString GetPasswd() const;
    QString GetNewCrvName(const QString &name, const QString &model, bool record);
    int NextId() override { return -1; }
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    AddBatchEditPage *GetEditPage() const { return m_page; }

private:
    AddBatchEditPage *m_page = nullptr;
};

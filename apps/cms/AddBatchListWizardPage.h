#pragma once
// The batch wizard's first page: the check list of the servers to verify. Next is refused with
// nothing ticked (the status line says so, the list focused), so a Finish always has a server to
// verify. GUI thread only.

#include <QList>

#include "apps/cms/CrvRecord.h"
#include "widget/window/BorvWizardPage.h"

class AddBatchListPage;

class AddBatchListWizardPage : public BorvWizardPage
{
    Q_OBJECT
public:
    AddBatchListWizardPage(QWidget *parent, QList<CrvRecord> records);

    QList<CrvRecord> GetCheckedCrv() const;
    int NextId() override { return 1; }
    void InitializePage() override {}
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    AddBatchListPage *GetListPage() const { return m_page; }

private:
    AddBatchListPage *m_page = nullptr;
};

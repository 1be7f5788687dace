#pragma once
// The second page of the manual installation wizard: which add-on the package updates (the
// device pack, service 1, or the local display, service 6) and a table of its version and
// developer. Finish is refused while the package information holds neither a version, a
// developer nor a file path. GUI thread.

#include "widget/window/BorvWizardPage.h"

class BorvElideLabel;
class BorvTable;
class QStandardItemModel;

class ConfirmPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit ConfirmPage(QWidget *parent = nullptr);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    void CommitEntry() override {}
    bool HoldsChange() override { return false; }

    BorvElideLabel *GetDescLabel() const { return m_desc; }
    QStandardItemModel *GetModel() const { return m_model; }

private:
    BorvElideLabel *m_desc = nullptr;
    BorvTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
};

#pragma once
// The second page of the camera migration wizard: the destination server. Each forward visit
// gives the table the number of chosen cameras per owning server and reloads it, so a server
// owning a chosen camera cannot be picked; the wizard is masked while the table reloads. Next
// needs a server. GUI thread only.

#include <QList>
#include <QMap>

#include "apps/camera/picker/ServerTable.h"
#include "store/BorvDevInfo.h"
#include "widget/window/BorvWizardPage.h"

class MigrateServerTable;

class MigrateServerPage : public BorvWizardPage
{
    Q_OBJECT
public:
    explicit MigrateServerPage(QWidget *parent);

    int NextId() override { return 2; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;

    int GetSelectedCrvId() const;
    MigrateServerTable *GetServerTable() const { return m_table; }
    // Chosen cameras counted per owning server.
    static QMap<int, int> CountCamerasPerServer(const QList<BorvDevInfo> &cameras);

public slots:
    void SlotServerTableBeforeRefresh();
    void SlotServerTableRefresh(SERVER_TABLE_REFRESH_STATE State);

private:
    MigrateServerTable *m_table = nullptr;
};

#pragma once
// The "Mount Remote Storage" wizard: makes a remote folder recording storage, either one the
// server has already mounted (page 1) or a new CIFS mount (page 2), chosen on page 0. Pages 1
// and 2 are made on the first show and keep their entries when the user goes back; only the
// chosen mode's page is sent, through the controller's CreatRemote (the account's password
// travels encrypted). The reply unmasks; success closes the wizard, failure (whose error the
// controller shows) keeps it open for another try. Deleted when closed. GUI thread only.

#include <QPointer>

#include "widget/window/BorvWizard.h"

class RecMountModePage;
class RecMountRemotePage;
class RecSelectMountedPage;
class RecStorageController;

class RecMountStorageWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit RecMountStorageWizard(RecStorageController *controller);

    RecMountModePage *GetModePage() const { return m_modePage; }
    RecSelectMountedPage *GetMountedPage() const { return m_mountedPage; }
    RecMountRemotePage *GetRemotePage() const { return m_remotePage; }

public slots:
    void SlotCreateDone(bool blSuccess);

protected:
    void showEvent(QShowEvent *event) override;
    void DoFinish() override;

private:
    QPointer<RecStorageController> m_controller;
    RecMountModePage *m_modePage = nullptr;
    RecSelectMountedPage *m_mountedPage = nullptr;
    RecMountRemotePage *m_remotePage = nullptr;
    bool m_shown = false;
};

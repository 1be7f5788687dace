#pragma once
// The manual installation of an add-on package: UploadPage (choose, upload, ask what it is),
// then ConfirmPage (what it updates, its version and developer). Finish asks whether the add-on
// may be restarted; Yes emits SigStartUpdate(service, the server's path of the package) and
// closes the wizard, whose owner then asks the server to update from that package. Every call
// goes to the wizard's server. Deleted on close. GUI thread.

#include "widget/window/BorvWizard.h"

class ManualInstWizard : public BorvWizard
{
    Q_OBJECT
public:
    explicit ManualInstWizard(int crvId);

    int GetCrvId() const { return m_crvId; }
    // The name of the add-on restarted by an update of the given service.
    static QString RestartedName(int service);

signals:
    void SigStartUpdate(int ServiceId, QString strFilePath);

public slots:
    void SlotStartUpdate();

protected:
    void DoFinish() override;

private:
    int m_crvId;
};

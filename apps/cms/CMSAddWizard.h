#pragma once
// The "Add Server Wizard" of a central-management host: adds one recording server (slave mode 0:
// "Information", tested on Next, then "Advanced", tested and saved on Finish) or one failover
// server (slave mode 1: "Information" is the last page, its check tests and saves). A successful
// save emits SigSaveSuccess and closes; a failure keeps the wizard on its page with the values
// entered. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWizard.h"

class CMSPageMgr;

class CMSAddWizard : public BorvWizard
{
    Q_OBJECT
public:
    CMSAddWizard(int slaveMode, const Json::Value &listData);

    CMSPageMgr *GetPageMgr() const { return m_mgr; }
    int GetSlaveMode() const { return m_slaveMode; }

signals:
    void SigSaveSuccess();

public slots:
    void SlotTestGoNextDone(bool blSuccess);
    void SlotSaveDone(bool blSuccess);

protected:
    void DoFinish() override;

private:
    int m_slaveMode = 0;
    Json::Value m_listData;
    CMSPageMgr *m_mgr = nullptr;
};

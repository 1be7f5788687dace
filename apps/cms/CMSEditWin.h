#pragma once
// The "Edit Server" window of a central-management host: the settings pages of one managed
// server in tabs ("Information"; "Advanced" for recording servers), loaded from the host and
// saved with a connection test first. The loaded password is never shown; a failed load shows
// its error, commits nothing and keeps Save off. Changing the failover servers of a server under
// failover asks for a ticked confirmation first. A successful save stays open with "Setting
// applied." and no changes pending. Deletes itself when closed. GUI thread only.

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvTabWidget;
class CMSPageInfo;
class CMSPageMgr;

class CMSEditWin : public BorvWindow
{
    Q_OBJECT
public:
    CMSEditWin(int slaveMode, const Json::Value &listData, int crvId, const QString &name);

    CMSPageMgr *GetPageMgr() const { return m_mgr; }
    BorvTabWidget *GetTabWidget() const { return m_tabs; }
    bool IsConfirmLeaveFailover();

signals:
    void SigSaveSuccess();

public slots:
    void SlotLoadDone();
    void SlotSave();
    void SlotSaveDone(bool blSuccess);
    void SlotCheckClose();

private:
    void StartSave();
    QString Title() const;

    int m_slaveMode = 0;
    Json::Value m_listData;
    QString m_name;
    BorvTabWidget *m_tabs = nullptr;
    CMSPageMgr *m_mgr = nullptr;
    CMSPageInfo *m_info = nullptr;
};

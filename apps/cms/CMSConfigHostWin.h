#pragma once
// Corrects the address of the central-management host a paired server reaches it by, while its
// connection is limited: the host's name (shown only), its address and port, a connection test
// and Save, both through "BORV.Vantory.CMS.GetCrvStatus" "TestHostCrv" ("saveHostIp" false to
// test, true to save). Nothing is sent while a field is illegal. A refused test or save shows the
// text of its error code (415, 105, else the general failure) and keeps the typed values; a
// successful save refreshes CMSInfo and closes the window. Deletes itself when closed. GUI
// thread only.

#include <json/json.h>

#include "webapi/Destructible.h"
#include "widget/window/BorvWindow.h"

class BorvButton;
class BorvLineEdit;
class BorvSyncingWidget;
class BorvWrapLabel;

class CMSConfigHostWin : public BorvWindow
{
    Q_OBJECT
public:
    CMSConfigHostWin();

    // The message of a refused test or save, by the reply's error code.
    static QString ErrorText(int errorCode);

    void ConfigBack(bool success, const Json::Value &data, const Json::Value &params,
                    QSharedPointer<Destructible> owner);

    BorvLineEdit *GetNameField() const { return m_name; }
    BorvLineEdit *GetIpField() const { return m_ip; }
    BorvLineEdit *GetPortField() const { return m_port; }
    BorvButton *GetTestButton() const { return m_test; }
    BorvSyncingWidget *GetSyncing() const { return m_syncing; }
    int GetSentCount() const { return m_sent; }

public slots:
    void SlotSave();
    void SlotTestConn();

private:
    void Send(bool save);

    BorvWrapLabel *m_nameLabel = nullptr;
    BorvWrapLabel *m_ipLabel = nullptr;
    BorvWrapLabel *m_portLabel = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_ip = nullptr;
    BorvLineEdit *m_port = nullptr;
    BorvButton *m_test = nullptr;
    BorvSyncingWidget *m_syncing = nullptr;
    int m_sent = 0;
};

#pragma once
// Stand-in: the base of the interface editor's IPv6 and 802.1X pages until the pages of the
// network-setting issue replace them. The editor drives a page only through these operations:
// SendGetWebapi and SendSaveWebapi send the page's requests and return their ids (a save always
// sends at least one and clears the error text first), IsDirty compares the shown values with
// the loaded ones, GetErrorString holds the text of the last failed save. Replies that arrive
// after the page is gone are dropped. GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/system/NetInterfaceInfo.h"
#include "widget/BorvRevertable.h"
#include "widget/BorvStatusWidget.h"

class Destructible;
class NetSettingHelper;

class NetEditTabBase : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    NetEditTabBase(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);

    virtual QList<int> SendGetWebapi() = 0;
    virtual QList<int> SendSaveWebapi() = 0;
    virtual QString PageName() const = 0;
    virtual bool IsLegal() { return true; }
    QString GetErrorString() const { return m_error; }

    void Reset() override {}
    bool IsDefault() override { return false; }

    // The reply of a save: commits the shown values, or keeps the server's error text.
    void SaveCallBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigShowStatus(WIDGET_STATUS_ID Id);
    void SigShowErrorStr(QString strText);
    void SigClearStatus();

protected:
    // One request of the page, on the helper's server; the reply goes to handler.
    int Send(const QString &api, const QString &method, const Json::Value &params,
             void (NetEditTabBase::*handler)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>));

    NetInterfaceInfo m_info;
    NetSettingHelper *m_helper;
    QString m_error;
};

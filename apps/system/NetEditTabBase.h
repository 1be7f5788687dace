#pragma once
// The base of the interface editor's IPv6 and 802.1X pages. The editor drives a page only through
// these operations: SendGetWebapi and SendSaveWebapi send the page's requests and return their
// ids (a save always sends at least one and clears the error text first), PageName is its tab
// title, IsLegal whether its input may be saved, GetErrorString the text of the last failed save
// ("Unable to set link-local address. Please try a different one." for the server's error 4315,
// "The operation failed." for any other). Its revertable group holds the page's fields; the
// editor commits a page all of whose save calls succeeded, so that after a failure elsewhere
// only what is still unsaved goes out again.
// Replies that arrive after the page is gone are dropped. GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include <string>

#include "apps/system/NetInterfaceInfo.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mixin/BorvRevertableGroup.h"

class Destructible;
class NetSettingHelper;

class NetEditTabBase : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    NetEditTabBase(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper);

    virtual QList<int> SendGetWebapi() = 0;
    virtual QList<int> SendSaveWebapi() = 0;
    virtual QString PageName() const = 0;
    virtual bool IsLegal() = 0;
    QString GetErrorString() const { return m_error; }

    // The reply of one save call: a failure keeps its error text.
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
    // The same with an owner handed back to the handler and parameters that travel encrypted.
    int Send(const QString &api, const QString &method, const Json::Value &params,
             void (NetEditTabBase::*handler)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>),
             QSharedPointer<Destructible> owner, const QList<std::string> &encNames);

    NetInterfaceInfo m_info;
    NetSettingHelper *m_helper;
    QString m_error;
};

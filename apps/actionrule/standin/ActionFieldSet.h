#pragma once
// STAND-IN: the part of an action field set of the rule editor that the page manager talks to
// until the field sets are built: the receivers of the IFTTT and webhook test replies. The
// built field set builds the parameters and shows the outcome; this one keeps the last reply.

#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

class Destructible;

class ActionFieldSet : public QWidget
{
    Q_OBJECT
public:
    explicit ActionFieldSet(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void TestSendReqIFTTTCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                                          QSharedPointer<Destructible> owner);
    virtual void TestSendReqWebhookCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                                            QSharedPointer<Destructible> owner);

signals:
    void SigUpdateCmbCamCapDone();
    void SigTextCopyDone();
    // One test reply taken: which request (0 IFTTT, 1 webhook), its outcome and, on failure,
    // its error code.
    void SigTestReplied(int kind, bool ok, int code);
};

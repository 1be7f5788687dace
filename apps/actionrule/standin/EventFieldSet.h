#pragma once
// STAND-IN: the part of an event field set of the rule editor that the page manager talks to
// until the field sets are built: the receiver of a new incoming-webhook token.

#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

class Destructible;

class EventFieldSet : public QWidget
{
    Q_OBJECT
public:
    explicit EventFieldSet(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void GetRefreshTokenCallBack(bool ok, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible>)
    {
        emit SigTokenReplied(ok, data);
    }

signals:
    void SigTokenReplied(bool ok, const Json::Value &data);
};

#pragma once
// Parses the reply of a request whose callback wants JSON, on the parse thread, and posts
// the delivery to the callback's thread.

#include <QObject>

#include "webapi/WebApiInfo.h"

class BorvReplyParser : public QObject
{
    Q_OBJECT
public:
    explicit BorvReplyParser(QObject *parent = nullptr) : QObject(parent) {}

signals:
    void SigParseFinished();

public slots:
    void SlotParseReply(WebApiInfoPtr pInfo);
};

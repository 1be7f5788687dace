#pragma once
// Parses the reply of a request whose callback wants JSON, on the parse thread, and posts
// the delivery to the callback's thread. A small reply is parsed where it arrived (Parse), so
// that a routine request wakes no parse thread and no second turn of the request's thread.

#include <QObject>

#include "webapi/WebApiInfo.h"

class BorvReplyParser : public QObject
{
    Q_OBJECT
public:
    // Replies of at most this many bytes are parsed where they arrive: a few microseconds.
    static constexpr int kParseInPlaceBytes = 16 * 1024;

    explicit BorvReplyParser(QObject *parent = nullptr) : QObject(parent) {}

    // Parses the reply and posts the delivery to the callback's thread, on the calling thread.
    static void Parse(const WebApiInfoPtr &pInfo);

signals:
    void SigParseFinished();

public slots:
    // Parse, then SigParseFinished.
    void SlotParseReply(WebApiInfoPtr pInfo);
};

#pragma once
// Stand-in: the platform screen handler, which re-lays out the main dialog's screens when the
// system's screens change. Replaced by the client settings layer's platform helper; on the
// desktop the screen list is fixed, so it does nothing.

#include <QObject>

class QpaHandler : public QObject
{
public:
    explicit QpaHandler(QObject *parent) : QObject(parent) {}
};

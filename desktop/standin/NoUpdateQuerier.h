#pragma once
// Stand-in: the client-update query of the task worker's daily check. Replaced by the update
// querier of the client settings and self-update layer (UpdateQuerier), which asks the update
// service for the client installer. Until then Query() finishes after the current event with
// empty installer information, that is: no newer client exists. GUI thread only.

#include <QObject>
#include <QString>
#include <QTimer>

class NoUpdateQuerier : public QObject
{
    Q_OBJECT
public:
    struct InstallerInfo
    {
        QString version;  // "major.minor.hotfix-build"
        QString name;
        QString url;
        QString checksum;
    };

    explicit NoUpdateQuerier(QObject *parent = nullptr) : QObject(parent) {}

    void Query() { QTimer::singleShot(0, this, &NoUpdateQuerier::SigFinished); }
    InstallerInfo GetInstallerInfo() const { return InstallerInfo(); }

signals:
    void SigFinished();
};

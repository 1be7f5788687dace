#pragma once
// Stand-in: the client update check. Replaced by the client settings and self-update layer's
// querier, which asks the update service for the client installer. Until then Query() finishes
// (always after the current event, never at once) with the minimum client version the connected
// server names as the installer's version, so that an incompatible sign-in shows its complete
// messages; it never reports an error. GUI thread only.

#include <QObject>
#include <QString>

class UpdateQuerier : public QObject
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

    explicit UpdateQuerier(QObject *parent = nullptr) : QObject(parent) {}

    void Query();
    InstallerInfo GetInstallerInfo() const { return m_info; }

signals:
    void SigFinished();
    void SigError(QString text);

private:
    InstallerInfo m_info;
};

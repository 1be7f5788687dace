#pragma once
// Stand-in: the client's tray icon. Replaced by the client settings layer's tray icon with its
// full menu; until then its menu only brings the client to the front and signs out, through the
// main dialog's slots.

#include <QSystemTrayIcon>

class QMenu;

class BorvSystemTrayIcon : public QSystemTrayIcon
{
    Q_OBJECT
public:
    explicit BorvSystemTrayIcon(QObject *parent);
    ~BorvSystemTrayIcon() override;

private:
    QMenu *m_menu = nullptr;
};

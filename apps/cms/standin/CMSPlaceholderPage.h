#pragma once
// STAND-IN: a tab page of the central-management window that is not built yet (failover-server
// list, failover settings, camera migration list, advanced options, the recording-server side
// settings): a centred notice that the page is not available yet. Each is replaced by its own
// page as its issue lands ("Central management: failover replacement picker, failover-server
// list, advanced options, recording-server side settings, desktop shortcuts" and the migration
// and settings issues), which the window then builds in its place. GUI thread only.

#include <QWidget>

class QLabel;

class CMSPlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    // name: the page's object name, for the tests and the gallery.
    CMSPlaceholderPage(QWidget *parent, const QString &name);

    void RetranslateUi();

private:
    QLabel *m_label = nullptr;
};

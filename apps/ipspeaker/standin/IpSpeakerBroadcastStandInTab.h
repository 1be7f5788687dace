#pragma once
// Stand-in: the broadcast tab (tab 1) of the IP speaker app until the broadcast task list lands
// (IpSpeakerBroadcastWidget replaces it). It holds the tab's place so that the group tab keeps
// its index 2, and says in words that the page is not available. It sends no request. GUI thread
// only.

#include <QWidget>

class QLabel;

class IpSpeakerBroadcastStandInTab : public QWidget
{
    Q_OBJECT
public:
    explicit IpSpeakerBroadcastStandInTab(QWidget *parent);

    QString GetText() const;

private:
    QLabel *m_label = nullptr;
};

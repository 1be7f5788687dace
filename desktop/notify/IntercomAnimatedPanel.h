#pragma once
// The pop-up of a call at an intercom camera: the camera's snapshot, "<camera> is ringing",
// Unlock and Access links (each enabled by its privilege), a close button and a border that
// flashes every 500 ms. A link sends the door command to the camera's server; when the server
// confirms, the pop-up fades out 250 ms later, when it refuses, the error shows in the pop-up,
// which stays so that the user can try again. The calling sound is only logged until the
// client's audio-pattern player exists. Deletes itself like its base. GUI thread only.

#include "desktop/notify/TaskQueueAnimatedPanel.h"

#include <QPushButton>
#include <QSharedPointer>

class Destructible;
class QLabel;
class QTimer;
namespace Json {
class Value;
}

class IntercomAnimatedPanel : public TaskQueueAnimatedPanel
{
    Q_OBJECT
    Q_PROPERTY(bool Highlight READ IsHighlight WRITE SetHighlight)
public:
    IntercomAnimatedPanel(int serverId, int camId, QString &text, int ms);

    bool IsHighlight() const { return m_highlight; }
    void SetHighlight(bool on);
    static int GetTwoLineLableHeight() { return 32; }

    QPushButton *GetSnapshotButton() const { return m_snapshot; }
    // The pause between the server's confirmation and the fade-out (single shot, 250 ms).
    QTimer *GetFadeDelayTimer() const { return m_fadeDelay; }
    QLabel *GetCaption() const { return m_caption; }
    QLabel *GetUnlockLink() const { return m_unlock; }
    QLabel *GetAccessLink() const { return m_access; }
    QLabel *GetErrorLabel() const { return m_error; }

    void LinkActBack(bool ok, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);

signals:
    void SigSnapshotLoaded();

public slots:
    void SlotLinkActivated(QString strLink);

private slots:
    void SlotGetCamSnapshotDone();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void GetCamSnapshot();
    void FlashBorder();

    QPushButton *m_snapshot = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_unlock = nullptr;
    QLabel *m_access = nullptr;
    QLabel *m_error = nullptr;
    QTimer *m_fadeDelay = nullptr;
    int m_serverId = 0;
    int m_camId = 0;
    bool m_once = false;
    bool m_highlight = false;
    bool m_doorPending = false;
};

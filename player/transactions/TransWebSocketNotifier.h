#pragma once
// The process-wide owner of the POS devices' live text websockets: every overlay bound to a
// (server id, device id) pair registers here and shares that pair's one TransWebSocketHandler,
// whose messages reach the overlay's SlotWebSocketUpdate directly. The handler is made with the
// pair's first overlay and released (deleteLater) when the last one unregisters. Display makes
// the notifier at start-up and frees it at shut-down; freeing it releases every handler and
// leaves the overlays untold. GUI thread only.

#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>

class TransOsdMsgWidget;
class TransWebSocketHandler;

class TransWebSocketNotifier : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static TransWebSocketNotifier *GetInstance();
    static void FreeInstance();

    // The overlay's bound pair (TransOsdMsgWidget::GetIdPair) names the handler.
    void RegisterPosDevice(TransOsdMsgWidget *overlay);
    // Logs and changes nothing when the pair has no handler.
    void UnregisterPosDevice(TransOsdMsgWidget *overlay);

    // For tests: the handler of a pair or null, how many overlays share it, and the pair count.
    TransWebSocketHandler *GetHandler(QPair<int, int> key) const;
    int GetUseCount(QPair<int, int> key) const;
    int GetHandlerCount() const { return m_handlers.size(); }

private:
    struct TransWebSocketInfo
    {
        TransWebSocketHandler *handler = nullptr;
        QSet<TransOsdMsgWidget *> overlays;
    };

    TransWebSocketNotifier() = default;
    ~TransWebSocketNotifier() override;

    static TransWebSocketNotifier *m_pNotifier;
    QMap<QPair<int, int>, TransWebSocketInfo> m_handlers;
};

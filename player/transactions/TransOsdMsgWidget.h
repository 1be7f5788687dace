#pragma once
// The live transaction text of one POS device drawn over a video view. Every player owns one
// (BorvPlayer::GetTransOsdRegion); a view cell binds it to a device record (SetBorvPosInfo),
// enables it while it plays and unbinds it (CloseTransMsg) when it stops. Bound, it registers
// with the TransWebSocketNotifier and every message of the device's websocket arrives at
// SlotWebSocketUpdate: "content" is appended (CR LF read as a line feed), "linebreak" ends the
// line, "clearTrigger" empties it. The lines are wrapped to half the width and drawn in boxes of
// the device's style (TransOsdMsgInfo) in one or two columns; the text goes when the keep timer
// fires, a clear message arrives or the device changes. While the device's status is not 0 its
// status text is drawn in place of the text. The content keeps at most what two full columns
// show, so a device that never clears costs no more than that. Style changes pushed with
// "POSUpdate" are followed. Shown only while enabled and holding something to draw, so an empty
// overlay costs the video under it nothing. Mouse events pass through. GUI thread only.

#include <QPair>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include "storeutil/TransOsdMsgInfo.h"
#include "webapi/WebSocketUtils.h"

class BorvPosInfo;
class QTimer;

class TransOsdMsgWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransOsdMsgWidget(QWidget *parent = nullptr);
    ~TransOsdMsgWidget() override;

    // Binds the record's (server id, id on its server) and applies its style.
    void SetBorvPosInfo(const BorvPosInfo &info);
    void CloseTransMsg();
    // POS_STATUS of the bound device.
    void SetPosStatus(int status);
    int GetPosStatus() const { return m_posStatus; }
    // (-2, 0) while unbound.
    QPair<int, int> GetIdPair() const { return m_idPair; }
    bool IsBound() const { return IsBoundPair(m_idPair); }
    bool IsTransEnabled() const { return m_enabled; }

    // True stops the keep timer, false starts it; the next message starts it again.
    void SetPermanent(bool permanent);
    void SetTransparentEnable(bool enable);
    void SetAutoChangeRow(bool enable);
    void SetPopOverflowLinesFromLast(bool enable);

    QString GetContentString() const { return m_content; }
    QString GetStatusText() const { return m_statusText; }
    const TransOsdMsgInfo &GetOsdInfo() const { return m_osdInfo; }
    int GetKeepIntervalMs() const;
    bool IsKeepTimerActive() const;
    // The height that shows the whole content in one column.
    int GetMinimumWordRectHeight() const;
    // The lines drawn now, after the overflow ones are dropped, and where the box of each starts.
    QStringList GetDrawnLines() const;
    int GetXPosition(int textWidth, bool secondColumn) const;

public slots:
    void SlotSetEnabled(bool enabled);
    void SlotSetOsdInfo(const TransOsdMsgInfo &info);
    void SlotWebSocketUpdate(const Json::Value &message);
    void SlotUpdateOsdInfo(WEBSOCKET_MSG_CMD cmd, const Json::Value &data);
    void SlotClearText();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static bool IsBoundPair(QPair<int, int> pair) { return pair.second >= 1 && pair.first >= 0; }
    void SetIdPair(QPair<int, int> pair);
    void UpdateStatusText();
    QFont OsdFont() const;
    int LineHeight() const;
    int ColumnWidth() const;
    QString AutoInsertLineBreak(const QString &line) const;
    // The most lines the content keeps: what two full columns show.
    int KeptLineCount() const;
    void PopOverflowStringLine(QStringList &lines) const;
    void Refresh();

    bool m_enabled = false;
    QString m_content;
    QString m_statusText;
    TransOsdMsgInfo m_osdInfo;
    int m_posStatus = 0;
    QPair<int, int> m_idPair{-2, 0};
    QTimer *m_keepTimer = nullptr;
    bool m_transparentEnabled = true;
    bool m_autoChangeRow = false;
    bool m_popFromLast = false;
};

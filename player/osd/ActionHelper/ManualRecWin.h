#pragma once
// The small modal window a player opens once the server has started a manual recording of its
// camera: it shows when the recording started and lets the operator choose how it ends, after a
// number of minutes (1 to 240, counted from the start time shown) or only when stopped by hand.
//
// OK with a length asks the server to stop the recording after the rest of that length
// ("action" "stop" with "delayTime" in ms); a length that has already run out stops it now
// (a stop without "delayTime"). OK with "Stop manually" sends nothing. Cancel and the close
// button stop the recording now. Every request leaves as SigSendManualRecWebApi, which the
// player's device actions send. The window deletes itself when closed.
//
// The clock (UTC seconds) is injectable for tests (SetNowSource). GUI thread.

#include <functional>

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvLineEdit;
class BorvRadioButton;
class BorvStatusWidget;
struct sMediaInfo;

class ManualRecWin : public BorvWindow
{
    Q_OBJECT
public:
    explicit ManualRecWin(const sMediaInfo &mediaInfo);

    // UTC seconds now; null restores the time store's clock.
    static void SetNowSource(std::function<qint64()> now);
    static qint64 NowUtc();

    qint64 GetStartTime() const { return m_startTime; }
    BorvRadioButton *GetCustomChoice() const { return m_customRdo; }
    BorvRadioButton *GetManualStopChoice() const { return m_manualRdo; }
    BorvLineEdit *GetMinutesEdit() const { return m_minutesEdit; }
    // Where an illegal length is reported (under the choices).
    BorvStatusWidget *GetWarning() const { return m_warning; }

public slots:
    void SlotOk();
    void SlotClose();

signals:
    void SigSendManualRecWebApi(const Json::Value &params);

private:
    void InitUi();
    Json::Value StopParams() const;

    QWidget *m_content = nullptr;
    BorvRadioButton *m_customRdo = nullptr;
    BorvRadioButton *m_manualRdo = nullptr;
    BorvLineEdit *m_minutesEdit = nullptr;
    BorvStatusWidget *m_warning = nullptr;
    const sMediaInfo &m_mediaInfo;
    qint64 m_startTime;
};

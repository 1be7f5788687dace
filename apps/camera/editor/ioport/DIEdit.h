#pragma once
// The digital inputs of one camera, one DIFieldSet per input: name, keep, normal state and the
// trigger state, which the page keeps current with one long poll of all its inputs. The hosts and
// their calls are those of the output editor (DOEdit): InitUI, the setters, SetDINum (after
// InitUI), CheckDIFieldNum, HideAllDIFieldSets, InitData. Requests of "BORV.Vantory.Camera.Event"
// v1: "DIEnum" and "DIParamSave" (the changed inputs) to the signed-in server, "DIStsPolling"
// (the states shown, the server answering when one differs or after its "timeOut") to the owner
// server. A model without multiple inputs gets one input, "Digital Input", standing for all of
// them, with the footnote "This setting will be applied to all digital inputs.".
//
// Polling starts with the first successful enumerate reply and restarts with each later one. Two
// poll starts lie at least kPollGapMs apart (a server answering at once gets no request storm);
// while the page is hidden no poll runs (a reply then waits, and the next show polls at once);
// after a failure every input reads "Unknown" and the retry comes kRetryMs later. The clock is
// injectable for tests. The destructor aborts what is pending. The camera, the page and its field
// sets, the loading mask, the hint, Save's refusals, the checks of the field sets, Reset and the
// enumerate-or-save slot are CamIoPortEdit's. GUI thread only.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "apps/camera/editor/ioport/CamIoPortEdit.h"

#include <json/forwards.h>

class DIFieldSet;
class Destructible;
class QTimer;

class DIEdit : public CamIoPortEdit
{
    Q_OBJECT
public:
    static constexpr int kPollGapMs = 1000;
    static constexpr int kRetryMs = 10000;
    static constexpr int kPollTimeoutMs = 10000;
    using Clock = std::function<qint64()>;

    explicit DIEdit(QWidget *parent = nullptr);
    ~DIEdit() override;

    void InitUI() override;
    void SetDINum(int count, bool multiple);
    void SetSetDICap(bool cap) { m_setDICap = cap; }
    void SetDoorButtonId(const int &id) { m_doorButtonId = id; }
    bool GetSetDICap() const { return m_setDICap; }
    int GetDINum() const { return m_diNum; }
    bool IsMultiDI() const { return m_multiDI; }
    int GetDoorButtonId() const { return m_doorButtonId; }
    // Milliseconds of a monotonic clock; the default is the process's steady clock.
    void SetClock(Clock clock);

    void CheckDIFieldNum();
    void HideAllDIFieldSets() { HideFieldSets(); }
    void UpdateDIFieldSetsVisible() { ShowPortFieldSets(); }
    void InitData();
    void Save();
    void AbortPollingWebApi();
    // Shows the trigger states of a poll reply's "list" (positions 0 to count - 1).
    void ApplyTriggerStates(const Json::Value &data);


    const QList<DIFieldSet *> &GetFieldSets() const { return m_fieldSets; }
    DIFieldSet *GetFieldSet(int index) const { return m_fieldSets.value(index, nullptr); }
    bool IsPollPending() const { return m_pollReq > 0; }
    bool IsPollWaitingForShow() const { return m_pollOnShow; }
    QTimer *GetRetryTimer() const { return m_retryTimer; }
    QTimer *GetGapTimer() const { return m_gapTimer; }

    void DIEnumCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void TrigStsPollingCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                QSharedPointer<Destructible> owner);
    void DISaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

public slots:
    void SlotStartTrigStsPolling();

protected:
    CamIoPortFieldSet *NewFieldSet(int index) override;
    int FieldSetCount() const override { return m_fieldSets.size(); }
    CamIoPortFieldSet *PortFieldSet(int index) const override;
    int PortCount() const override { return m_diNum; }
    void PageShown() override;
    void PageHidden() override;

private:
    void ScheduleNextPoll();

    int m_diNum = 0;
    bool m_multiDI = false;
    bool m_setDICap = false;
    int m_doorButtonId = -1;
    int m_pollReq = 0;
    bool m_pollOnShow = false;
    qint64 m_lastPollStart = 0;
    Clock m_clock;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_gapTimer = nullptr;
    QList<DIFieldSet *> m_fieldSets;
};

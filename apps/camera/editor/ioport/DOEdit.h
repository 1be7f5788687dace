#pragma once
// The digital outputs of one camera, one DOFieldSet per output: name, keep, normal state, the
// current state read back through the server and the "Activate Output" button. Two hosts use it
// with the same calls: the Edit Camera window's I/O tab and the camera digital I/O app. Neither
// fills it by editor index: the host calls InitUI, the setters (no side effects, any order),
// CheckDOFieldNum, HideAllDOFieldSets and InitData; the page then loads ("Enum"), saves
// ("SaveMulti", only the changed outputs, each with its whole edit state), triggers (one output
// at once) and polls each output's state ("PollState") through "BORV.Vantory.DigitalOutput" v1.
// Enumerate and poll go to the owner server with the camera's id there, saves to the signed-in
// server with the host's camera id. Only field sets 0 to count - 1 take part in loading, dirty
// test, revert and save; field sets are made when a camera needs more and never removed.
//
// A trigger acts at once and no Revert undoes it, so activating asks Yes/No first, naming the
// output by its title; No (or a closed box) puts the button back and sends nothing; a trigger
// that is sent is written to the journal (notice) with the camera, the output and the signed-in
// account. Releasing an activated output goes at once.
//
// Progress and results go out through SigSetStatusWidget (state 0 loading, 1 success, 2 warning,
// 3 clear; mask 1 mask, 2 unmask). Replies reach the page on the GUI thread and are dropped once
// it is gone; the destructor aborts what is pending. The camera, the page and its field sets, the
// loading mask, the hint, Save's refusals, the checks of the field sets, Reset and the
// enumerate-or-save slot are CamIoPortEdit's. GUI thread only.

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "apps/camera/editor/ioport/CamIoPortEdit.h"
#include "widget/window/BorvMsgWidget.h"

#include <json/forwards.h>

class DOFieldSet;
class Destructible;

class DOEdit : public CamIoPortEdit
{
    Q_OBJECT
public:
    explicit DOEdit(QWidget *parent = nullptr);
    ~DOEdit() override;

    void InitUI() override;
    void SetDONum(int count) { m_doNum = count; }
    void SetSetDOCap(bool cap) { m_setDOCap = cap; }
    void SetDoorLockId(const int &id) { m_doorLockId = id; }
    bool GetSetDOCap() const { return m_setDOCap; }
    int GetDONum() const { return m_doNum; }
    int GetDoorLockId() const { return m_doorLockId; }

    void CheckDOFieldNum();
    void HideAllDOFieldSets() { HideFieldSets(); }
    void UpdateDOFieldSetsVisible() { ShowPortFieldSets(); }
    void InitData();
    void Save();
    // One save of the given outputs; trigger: it comes from a trigger button.
    void SaveMulti(std::vector<int> indexes, bool trigger = false);
    void DoSync(int index);
    void PollDoState(int index);
    void DoSyncDone(int index);


    const QList<DOFieldSet *> &GetFieldSets() const { return m_fieldSets; }
    DOFieldSet *GetFieldSet(int index) const { return m_fieldSets.value(index, nullptr); }
    bool IsPollPending(int index) const { return m_pollReqs.value(index, 0) > 0; }
    // The open Yes/No question of an activation, null when none.
    BorvMsgWidget *GetTriggerQuestion() const { return m_question.data(); }

    void DOEnumCallBack(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void DOPollStsCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void SaveCallBack(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

public slots:
    void SlotTrigger(int index);

protected:
    CamIoPortFieldSet *NewFieldSet(int index) override;
    int FieldSetCount() const override { return m_fieldSets.size(); }
    CamIoPortFieldSet *PortFieldSet(int index) const override;
    int PortCount() const override { return m_doNum; }
    void PageShown() override;

private:
    QString BaseTitle(int index, bool relay) const;
    void PutTriggerBack(int index);
    void SendTrigger(int index);

    int m_doNum = 0;
    QMap<int, int> m_pollReqs;
    bool m_setDOCap = false;
    int m_doorLockId = -1;
    QList<DOFieldSet *> m_fieldSets;
    QPointer<BorvMsgWidget> m_question;
};

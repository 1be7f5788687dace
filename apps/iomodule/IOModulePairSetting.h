#pragma once
// The "Camera Pairing" page of an I/O module: one field set per port (IoModulePairFieldSet),
// loaded with "GetCamPairing" of "BORV.Vantory.IOModule" from the signed-in server, the first
// port open and the others collapsed. SetDataByRecord loads a listed module ("Id" its id as
// decimal text, "Vendor", "Model"); LoadPairInfo the wizard's device, or the module again after
// a save (IOModuleEditorRules::CamPairingParams). Each load replaces every field set and aborts
// the load before it; a failed load leaves the page without field sets (and legal). The field
// sets of an answer go in over turns of the event loop, about kBuildTurnMs of them a turn (a
// 64-port module's took over 100 ms in one); IsBuilding says so until the last. GetParam is the
// pairing list a save sends ("CamPairing"), null without field sets. GUI thread only.

#include <QList>
#include <QPersistentModelIndex>
#include <QVariant>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/scroll/BorvScrollArea.h"

class Destructible;
class QTimer;
class IoModulePairFieldSet;

class IOModulePairSetting : public BorvScrollArea, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit IOModulePairSetting(QWidget *parent);
    ~IOModulePairSetting() override;

    void SetDataByRecord(const QPersistentModelIndex &row);
    void LoadPairInfo(int crvId, const Json::Value &params);
    int GetCrvId() const { return m_crvId; }
    bool IsLegal() const;
    // Opens the first field set that is not legal, so that its fields can be shown and named.
    void RevealFirstInvalid();
    Json::Value GetParam() const;
    QVariant MakeSettingQVar() const;
    static constexpr qint64 kBuildTurnMs = 8;

    bool IsLoading() const { return m_reqId != 0; }
    bool IsBuilding() const { return m_buildNext < int(m_records.size()); }
    const QList<IoModulePairFieldSet *> &GetFieldSets() const { return m_sets; }

    void GetCamPairingCallBack(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

signals:
    // A load answered (with or without field sets).
    void SigPairInfoLoaded(bool blSuccess);

private slots:
    void SlotBuildSets();

private:
    void RemoveFieldSets();
    void SendRequest(const Json::Value &params);

    int m_crvId = 0;
    int m_reqId = 0;
    QWidget *m_container = nullptr;
    QList<IoModulePairFieldSet *> m_sets;
    Json::Value m_records;  // the answer's records, built into field sets from m_buildNext on
    int m_buildNext = 0;
    QTimer *m_buildTimer = nullptr;
};

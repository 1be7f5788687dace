#pragma once
// Turns the exported states of the Optimization tab's two pages into the fields of a camera save
// request: "BORV.Vantory.Camera" "Save" v9 (an object holding "id") and the "data" object of
// "BORV.Vantory.Camera.Wizard" "CamSaveAll" v2. Texts become the request's codes (mapped in the
// current UI language, which the pages' exported states are in), "camParamChkList" gets a bit
// for every choice other than "By camera settings" (1 time server, 2 mirror, 4 flip, 8 rotation,
// 16 exposure control, 32 day/night mode, 64 time stamp), and the synchronisation and restart
// date-times are written in UTC ("yyyy-MM-ddTHH:mm:ss.zzzZ") only while their box is on (their
// period or day is 0 otherwise). Fields already in the target are overwritten, others kept.
//
//   Json::Value params(Json::objectValue);
//   params["id"] = camId;
//   OptimizationParamLoader(&params, edit).LoadSaveParams();
//
// A short-lived value on the caller's stack. GUI thread only (it may build the pages).

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <json/forwards.h>

class FullCameraEdit;
class OptimizationAdvanced;
class OptimizationGeneral;

class OptimizationParamLoader
{
public:
    OptimizationParamLoader(Json::Value *target, FullCameraEdit *edit);
    OptimizationParamLoader(Json::Value *target, OptimizationGeneral *general, OptimizationAdvanced *advanced);

    void LoadSaveParams();

    static int GetCheckList(const QHash<QString, QVariant> &generalState);
    static int GetAdvanceCheckList(const QHash<QString, QVariant> &advancedState);
    static void FlipIfParamValid(int &bits, const QVariant &value, int bit);
    // A local date-time in UTC, with milliseconds and the literal T and Z.
    static QString ToUtcText(const QDateTime &local);

    // Writes the fields of the two states (what LoadSaveParams does with the pages' exports).
    static void WriteGeneral(Json::Value &target, const QHash<QString, QVariant> &state);
    static void WriteAdvanced(Json::Value &target, const QHash<QString, QVariant> &state);

private:
    void LogPointers() const;

    Json::Value *m_target = nullptr;
    OptimizationGeneral *m_general = nullptr;
    OptimizationAdvanced *m_advanced = nullptr;
};

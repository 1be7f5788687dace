#pragma once
// Turns the camera editor's page states (each page's ExportState) into the members of the camera
// save requests, written into a JSON object the caller owns:
//   LoadCamSaveAllParams   every page, then "profileSettingList": the "data" of
//                          "BORV.Vantory.Camera.Wizard" "CamSaveAll" v2 (and of the wizards' saves);
//   LoadEdgeSaveParams     the edge storage and retrieval pages;
//   LoadLiveviewSaveParams the record profile and live view pages, then "profileSettingList"
//                          ("BORV.Vantory.Camera" "SaveLiveviewParam" v8);
//   LoadIntercomSaveParams the intercom page ("BORV.Vantory.Camera" "Save" v9).
// It decides nothing and sends nothing. Values are converted to the request's types (bool, int,
// text); a key the state lacks reads as false, 0 or the empty text. Choices the server knows by a
// code (mount type, audio format, RTSP transport, bit-rate control, retrieval method, rotation)
// are taken from the code a page records beside the shown text ("<key>Code", or the key itself
// when it holds a number), so a language switch after the fill changes nothing; only a state
// without a code is mapped back from the text in the current language.
//
//   Json::Value data(Json::objectValue);
//   SaveParamLoader(&data, editor).LoadCamSaveAllParams();
//
// A short-lived value on the caller's stack; it may build pages through the editor's getters.
// GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

#include <json/forwards.h>

class FullCameraEdit;

class SaveParamLoader
{
public:
    using State = QHash<QString, QVariant>;
    static constexpr int kProfileCount = 12;

    SaveParamLoader(Json::Value *target, FullCameraEdit *editor);

    void LoadCamSaveAllParams();
    void LoadEdgeSaveParams();
    void LoadLiveviewSaveParams();
    void LoadIntercomSaveParams();

    // The page loaders. Those that read the editor (mode, capability, rule engine) or write the
    // profile list are members; the others are static.
    void LoadDeviceState(Json::Value *target, const State &state);
    void LoadVideoState(Json::Value *target, const State &state);
    static void LoadRecordState(Json::Value *target, const State &state);
    void LoadRecordProfileState(Json::Value *target, const State &state);
    static void LoadScheduleState(Json::Value *target, const State &state);
    static void LoadDevAdvState(Json::Value *target, const State &state);
    void LoadRecAdvState(Json::Value *target, const State &state);
    void LoadEdgeStorageState(Json::Value *target, const State &state);
    static void LoadEdgeRetrieveState(Json::Value *target, const State &state);
    void LoadLiveviewState(Json::Value *target, const State &state);
    static void LoadLiveviewAdvanceState(Json::Value *target, const State &state);
    static void LoadIntercomState(Json::Value *target, const State &state);
    static void LoadIOPortExtDiState(Json::Value *target, const State &state);

    // The twelve profile entries joined by "," ("1,1,...").
    QString ProfileSettingText() const;
    const std::array<int, kProfileCount> &GetProfileSettings() const { return m_profiles; }

    // The path sent for a user-defined source: for vendor "User" with source type 1 or 2 the
    // part of "http://<path>" from the first slash after the host on, with its query; else the
    // path unchanged (the default-path text when empty).
    static QString UserDefinePathParam(const QString &vendor, int sourceType, const QString &path);
    // The code of a choice: "<key>Code" when the state has one, the value itself when it is a
    // number, else the mapping of its text.
    static int ChoiceCode(const State &state, const QString &key, int (*mapText)(QString));

private:
    bool CheckPointers() const;
    void ResetProfiles();
    void WriteProfileList();
    void StoreProfile(int index, const State &state, const char *key);

    Json::Value *m_target = nullptr;
    FullCameraEdit *m_editor = nullptr;
    std::array<int, kProfileCount> m_profiles{};
};

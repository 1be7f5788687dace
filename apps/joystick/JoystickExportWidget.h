#pragma once
// Exports the button map shown in a joystick settings window to a configuration file
// ("<name>.joystick") in a shared folder of the host, modal over that window. The folders come
// from the host at once ("public" is preselected when there is one); "Finish" validates the
// name and the folder and asks the host to write, first with a conflict check: a name already in
// use asks before it is overwritten. The window deletes itself when closed; replies that arrive
// later are dropped.
//
// Threads: GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;
class Destructible;
class JoystickSettingWidget;
namespace Json {
class Value;
}

class JoystickExportWidget : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kWarningMs = 5000;

    explicit JoystickExportWidget(JoystickSettingWidget *settingWidget);
    ~JoystickExportWidget() override;

    bool Validate();
    void SendExportWebapi(bool conflictCheck);
    // The export parameters for the form as it stands.
    Json::Value ExportParams(bool conflictCheck) const;

    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetFolderBox() const { return m_folderBox; }
    BorvMsgWidget *GetLastMessage() const { return m_lastMessage; }

    void LoadFolderSourceDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void SlotSaveDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

public slots:
    void SlotExportCheckConflict();
    void SlotExportNotCheckConflict();
    void RetranslateUi();

private:
    void InitUi();
    void ShowFailure(const Json::Value &reply);
    void InitSignal();
    void LoadFolderSource();
    void StartRequest();
    void EndRequest();

    BorvElideLabel *m_nameLabel = nullptr;
    BorvElideLabel *m_destLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_folderBox = nullptr;
    QPointer<JoystickSettingWidget> m_settingWidget;
    QPointer<BorvMsgWidget> m_lastMessage;
    int m_folderReq = 0;
    int m_exportReq = 0;
};

#pragma once
// Imports a joystick configuration file from a shared folder of the host into a joystick
// settings window, modal over it. The folders come from the host at once ("public" is
// preselected and its files listed when there is one); choosing another folder lists its files
// of this model. "Finish" reads the chosen file and fills the settings window with it; nothing is
// saved until the user saves there. The window deletes itself when closed; replies that arrive
// later are dropped.
//
// Threads: GUI thread only.

#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvElideLabel;
class Destructible;
class JoystickSettingWidget;
namespace Json {
class Value;
}

class JoystickImportWidget : public BorvWindow
{
    Q_OBJECT
public:
    explicit JoystickImportWidget(JoystickSettingWidget *settingWidget);
    ~JoystickImportWidget() override;

    bool Validate();

    BorvComboBox *GetFolderBox() const { return m_folderBox; }
    BorvComboBox *GetFileBox() const { return m_fileBox; }
    BorvMsgWidget *GetLastMessage() const { return m_lastMessage; }

    void LoadFolderSourceDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void LoadNameDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void LoadImportDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

public slots:
    void SlotLoadImport();
    void SlotLoadName(const QString &strShareName);
    void RetranslateUi();

private:
    void InitUi();
    void ShowFailure(const Json::Value &reply);
    void InitSignal();
    void LoadFolderSource();
    void StartRequest();
    void EndRequest();
    QString ModelTitle() const;

    BorvElideLabel *m_sourceLabel = nullptr;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvComboBox *m_folderBox = nullptr;
    BorvComboBox *m_fileBox = nullptr;
    QPointer<JoystickSettingWidget> m_settingWidget;
    QPointer<BorvMsgWidget> m_lastMessage;
    int m_folderReq = 0;
    int m_fileReq = 0;
    int m_importReq = 0;
};

#pragma once
// Imports a joystick configuration file from a shared folder of the host into a joystick
// settings window, modal over it. The folders come from the host at once ("public" is
// preselected and its files listed when there is one); choosing another folder lists its files
// of this model. "Finish" reads the chosen file and fills the settings window with it; nothing is
// saved until the user saves there. The window deletes itself when closed; replies that arrive
// later are dropped.
//
// Threads: GUI thread only.

#include <QString>

// The base declares the window's frame, the folder box and the reply types.
#include "apps/joystick/JoystickConfigFileWindow.h"

class JoystickImportWidget : public JoystickConfigFileWindow
{
    Q_OBJECT
public:
    explicit JoystickImportWidget(JoystickSettingWidget *settingWidget);
    ~JoystickImportWidget() override;

    bool Validate();

    BorvComboBox *GetFileBox() const { return m_fileBox; }

    void LoadNameDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void LoadImportDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

public slots:
    void SlotLoadImport();
    void SlotLoadName(const QString &strShareName);
    void RetranslateUi();

protected:
    void TakeShares(const QList<QVariantMap> &shares, int publicIndex) override;

private:
    void InitUi();
    QString ModelTitle() const;

    BorvElideLabel *m_sourceLabel = nullptr;
    BorvComboBox *m_fileBox = nullptr;
    int m_fileReq = 0;
    int m_importReq = 0;
};

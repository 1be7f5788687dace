#pragma once
// Exports the button map shown in a joystick settings window to a configuration file
// ("<name>.joystick") in a shared folder of the host, modal over that window. The folders come
// from the host at once ("public" is preselected when there is one); "Finish" validates the
// name and the folder and asks the host to write, first with a conflict check: a name already in
// use asks before it is overwritten. The window deletes itself when closed; replies that arrive
// later are dropped.
//
// Threads: GUI thread only.

// The base declares the window's frame, the folder box and the reply types.
#include "apps/joystick/JoystickConfigFileWindow.h"

class BorvLineEdit;

class JoystickExportWidget : public JoystickConfigFileWindow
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

    void SlotSaveDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

public slots:
    void SlotExportCheckConflict();
    void SlotExportNotCheckConflict();
    void RetranslateUi();

protected:
    void TakeShares(const QList<QVariantMap> &shares, int publicIndex) override;

private:
    void InitUi();

    BorvElideLabel *m_destLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    int m_exportReq = 0;
};

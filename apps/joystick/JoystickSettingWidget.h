#pragma once
// The joystick settings window (app type 28): at most one exists, for one joystick model (its
// USB product name, set once when it opens). The long press of the controller, the taskbar's
// joystick button and the joystick menu open, find and close it through the statics below,
// which look for it among the main dialog's descendants.
//
// The window maps each button of its model to an action (one BorvJoystickConfig row per button,
// in the model's button order), chooses how the pan/tilt speed follows the stick, shows the
// joystick live (test panel and level bars, highlighted rows while buttons are held), resets the
// map to the model's defaults, saves it through the joystick controller, and opens the export
// and import windows from its "Configuration" menu. Only one row holds "Enable/Disable PTZ
// control" (the PTZ row). Unplugging its model closes the window (asking first when changed).
//
// Stored lists that do not fit the rows: a stored pair list shorter than the rows leaves the
// later rows at "no action" and counts as changed; a button-state list shorter than the rows
// leaves the rows it does not cover as they are.
//
// Threads: GUI thread only; the joystick worker's signals arrive queued.

#include <QList>
#include <QMap>
#include <QString>

#include "apps/joystick/BorvJoystickConfig.h"
#include "apps/joystick/JoystickSetting.h"
#include "widget/window/BorvAppWindow.h"

class BorvBottomBar;
class BorvButton;
class BorvElideLabel;
class BorvInfoIcon;
class BorvMenuButton;
class BorvNoteLabel;
class BorvRadioButton;
class BorvScrollArea;
class JoystickBasePanel;
class JoystickLevelBar;
class QGroupBox;
class QPushButton;
class QScrollArea;
class ScreenBaseIf;

class JoystickSettingWidget : public BorvAppWindow
{
    Q_OBJECT
public:
    static constexpr int kStatusMs = 5000;

    JoystickSettingWidget(int serverId, ScreenBaseIf *screen);
    ~JoystickSettingWidget() override;

    // Null when a settings window is open already (it stays as it is) or the window manager
    // made none; else the new window for the product, built and shown.
    static JoystickSettingWidget *ShowSettingWidget(const QString &productName);
    static bool IsSettingWidgetOpen();
    static JoystickSettingWidget *GetCurSettingWidget();
    // Asks every settings window to close (SlotCheckClose: a dirty one asks first).
    static void CloseSettingWidget();

    void SetProductName(const QString &productName);
    QString GetProductName() const { return m_productName; }
    void Init();
    void InitByProduct(const QString &productName);

    // PT_SPEED_CTRL of the radios: 1 for the amplitude radio, 0 for "Fixed".
    int GetSpeedCtrl() const;
    // [["item","sub"],...] in the model's button order, without blanks.
    QString GetOptionsParam() const;
    // Shows a setting record (the rows in button order, the speed radios); saves nothing.
    void UpdateOptions(const JoystickSetting &setting);
    bool IsDirty() override;
    void Activate() override {}
    void Deactivate() override {}
    void Abort() override {}

    BorvJoystickConfig *GetRow(int buttonIndex) const { return m_rows.value(buttonIndex); }
    QMap<int, BorvJoystickConfig *> GetRows() const { return m_rows; }
    int GetPtzRow() const { return m_ptzRow; }
    BorvRadioButton *GetFixedRadio() const { return m_fixedRadio; }
    BorvRadioButton *GetAmplitudeRadio() const { return m_amplitudeRadio; }
    JoystickBasePanel *GetTestPanel() const { return m_testPanel; }
    JoystickLevelBar *GetLevelBar() const { return m_levelBar; }
    BorvNoteLabel *GetNoteLabel() const { return m_noteLabel; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    QPushButton *GetExportButton() const { return m_exportBtn; }
    QPushButton *GetImportButton() const { return m_importBtn; }
    BorvButton *GetResetButton() const { return m_resetBtn; }
    BorvMenuButton *GetConfigButton() const { return m_configBtn; }
    BorvInfoIcon *GetSpeedInfo() const { return m_speedInfo; }

public slots:
    void RetranslateUi() override;
    void SlotModeChanged(bool blJoystickMode);
    void SlotSave();
    void SlotSaveDone(bool blSuccess, QString strTitleName);
    void SlotChangeSelChannel(JS_SETTING_ITEM_PAIR LastOption);
    void SlotWaitForLoadSetting();
    void SlotShowExportImport();
    void SlotResetSetting();
    void SlotToggleConfig(QList<int> Buttons, QString strProductName, int Idx);
    void SlotCloseUnplugged(bool blPlugged, QString strProductName);
    void SetBtnAxisSignal(bool connectThem);

private:
    static QList<JoystickSettingWidget *> FindAll();
    JoystickSetting StoredSetting() const;
    void FitGroupBoxes();
    void FitMiddleToDesktop();
    void BuildRows();
    void BuildSpeedBox();
    void BuildLayout();
    void InitSignal();
    void ApplyPairs(const QList<JoystickButtonItem> &pairs);

    QString m_productName;
    QScrollArea *m_middleScroll = nullptr;
    QWidget *m_middle = nullptr;
    QGroupBox *m_previewBox = nullptr;
    QGroupBox *m_settingBox = nullptr;
    BorvScrollArea *m_scrollArea = nullptr;
    QWidget *m_scrollContent = nullptr;
    QGroupBox *m_speedBox = nullptr;
    BorvElideLabel *m_speedLabel = nullptr;
    BorvInfoIcon *m_speedInfo = nullptr;
    BorvRadioButton *m_fixedRadio = nullptr;
    BorvRadioButton *m_amplitudeRadio = nullptr;
    BorvMenuButton *m_configBtn = nullptr;
    QPushButton *m_exportBtn = nullptr;
    QPushButton *m_importBtn = nullptr;
    BorvButton *m_resetBtn = nullptr;
    QMap<int, BorvJoystickConfig *> m_rows;
    JoystickBasePanel *m_testPanel = nullptr;
    JoystickLevelBar *m_levelBar = nullptr;
    BorvNoteLabel *m_noteLabel = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    int m_ptzRow = -1;
    bool m_built = false;
    bool m_waitingForLoad = false;
    bool m_initialising = false;
};

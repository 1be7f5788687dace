#pragma once
// The recording player's two pop-up panels in the layout panel's corner: the settings panel,
// which the settings button opens and closes, with its rows (time slicing, a check button, and
// the image enhancement row that leads to the second panel), and the image enhancement panel
// (brightness, contrast, saturation and sharpness of every view, through the layout panel) with
// its way back to the settings. Nothing is made before it is shown or asked for: the rows with
// the settings panel's first show, the image enhancement panel with its first opening; the
// rows take the states the control rules gave so far (ApplyRowStates).
// Clicking the time slicing row says SigTimeSliceClicked; the window changes the view mode.
// GUI thread only.

#include <QObject>

class BorvBaseButton;
class BorvPlayerLayoutPanel;
class ImageEnhancePanel;
class QEvent;
class QWidget;
class RecPlayerSettingItem;
class RecSettingPanel;

class RecPlayerSettingPanels : public QObject
{
    Q_OBJECT
public:
    // The settings panel is bound to `settingBtn`, the image enhancement panel to `window`.
    RecPlayerSettingPanels(QWidget *window, BorvBaseButton *settingBtn, BorvPlayerLayoutPanel *layoutPanel);

    RecSettingPanel *GetSettingPanel() const { return m_settingPanel; }
    // These make what they return when it is not made yet.
    RecSettingPanel *GetImgEnhanceSettingPanel();
    ImageEnhancePanel *GetImageEnhancePanel();
    BorvBaseButton *GetTimeSliceCheckBtn();
    RecPlayerSettingItem *GetImgEnhanceItem();
    bool IsRowsMade() const { return m_timeSliceBtn != nullptr; }

    // Rows not made yet were never clicked.
    bool IsTimeSliceChecked() const;
    void UncheckTimeSlice();
    void ShowSettings();
    void ShowImageEnhancement();
    void ApplyRowStates(bool sliceVisible, bool sliceEnabled, bool imageEnhanceVisible);
    void HideImageEnhancement();
    void RetranslateUi();

signals:
    void SigTimeSliceClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the settings panel's rows, worded and in the states kept, and fits the panel.
    void MakeRows();
    void MakeImgEnhancePanel();

    QWidget *m_window = nullptr;
    BorvPlayerLayoutPanel *m_layoutPanel = nullptr;
    RecSettingPanel *m_settingPanel = nullptr;
    BorvBaseButton *m_timeSliceBtn = nullptr;
    RecPlayerSettingItem *m_imgEnhanceItem = nullptr;
    // The rows' states, kept for rows made later.
    bool m_sliceVisible = true;
    bool m_sliceEnabled = true;
    bool m_imgEnhanceItemVisible = true;
    RecSettingPanel *m_imgEnhancePanel = nullptr;
    ImageEnhancePanel *m_imgEnhance = nullptr;
};

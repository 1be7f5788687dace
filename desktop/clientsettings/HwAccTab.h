#pragma once
// The GPU Acceleration page: GPU decoding on or off, automatic or manual balancing, the maximum
// channel count (1 to 500; an illegal count is not saved), the smallest resolution decoded on
// the GPU and the on-screen label of GPU-decoded streams (forwarded at once to open views).
// With the GPU device unavailable the switch is disabled and the note shows the device's error
// text, linked to the help address when one is set. What decoding does with the values belongs
// to the video layer. Below, how video is drawn ("VideoRenderMode": automatic, OpenGL or the CPU,
// saved on change and followed by streams and cells opened afterwards) and, in words, how it is
// drawn now and why (VideoRoad's decision, updated whenever one is made). GUI thread only.

#include <QList>
#include <QPair>

#include "desktop/clientsettings/ClientSettingsTab.h"

class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;
class BorvRadioButton;
class ClientSettingsDialog;
class QButtonGroup;
class QLabel;

class HwAccTab : public ClientSettingsTab
{
    Q_OBJECT
public:
    HwAccTab(QWidget *parent, ClientSettingsDialog *dialog);

    void SetSettingsToFields(const ClientSettings &settings) override;
    void GetSettingsFromFields(ClientSettings &settings) override;
    void RetranslateUi() override;

    // The resolution entries: (text, pixel count), "All" first.
    static QList<QPair<QString, int>> ResolutionEntries();
    // The video drawing entries: (text, "VideoRenderMode" value), automatic first.
    static QList<QPair<QString, int>> RenderModeEntries();
    // The store key of the address the unavailable note links to, and the maker's GPU help page
    // it links to when the key holds no web address.
    static const char *const kHelpUrlKey;
    static const char *const kHelpUrlDefault;
    static QString GetHelpUrl();

    template <class T>
    static QWidget *FillStretch(T *&button, QWidget *parent);

    BorvCheckBox *GetEnableBox() const { return m_enable; }
    BorvRadioButton *GetAutoRadio() const { return m_auto; }
    BorvRadioButton *GetManualRadio() const { return m_manual; }
    BorvLineEdit *GetChannelEdit() const { return m_channels; }
    BorvComboBox *GetResolutionBox() const { return m_resolution; }
    BorvCheckBox *GetLabelBox() const { return m_label; }
    QLabel *GetDescription() const { return m_description; }
    QLabel *GetNote() const { return m_note; }
    BorvComboBox *GetRenderModeBox() const { return m_renderMode; }
    QLabel *GetRenderState() const { return m_renderState; }
    // The words for how video is drawn now.
    static QString RenderStateText();

public slots:
    void SlotEnable();
    void SlotUpdateRenderState();

private:
    QLabel *m_description = nullptr;
    BorvCheckBox *m_enable = nullptr;
    BorvRadioButton *m_auto = nullptr;
    BorvRadioButton *m_manual = nullptr;
    QButtonGroup *m_group = nullptr;
    BorvElideLabel *m_channelsLabel = nullptr;
    BorvLineEdit *m_channels = nullptr;
    BorvElideLabel *m_resolutionLabel = nullptr;
    BorvComboBox *m_resolution = nullptr;
    BorvCheckBox *m_label = nullptr;
    BorvElideLabel *m_renderLabel = nullptr;
    BorvComboBox *m_renderMode = nullptr;
    QLabel *m_renderState = nullptr;
    QLabel *m_note = nullptr;
};

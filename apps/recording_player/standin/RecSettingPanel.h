#pragma once
// STAND-IN: the recording player's settings panel until the player's setting panel and its
// pop-up lands (replaced by the real RecSettingPanel with its time-slicing item and image
// enhancement item, which keep these members and signals). Here it is a plain panel that the
// settings button shows and hides beside it, holding the time-slicing check button and the image
// enhancement item; time slicing is also reached by a double click on the video.
// GUI thread only.

#include <QWidget>

class BorvCheckBox;
class QPushButton;

class RecSettingPanel : public QWidget
{
    Q_OBJECT
public:
    explicit RecSettingPanel(QWidget *parent);

    BorvCheckBox *GetTimeSliceCheckBtn() const { return m_timeSlice; }
    QPushButton *GetImageEnhanceItem() const { return m_imageEnhance; }
    void SetTimeSliceVisible(bool visible);
    void SetImageEnhanceVisible(bool visible);
    void AdjustSize();
    void RetranslateUi();

signals:
    void SigImageEnhanceClicked();

private:
    BorvCheckBox *m_timeSlice = nullptr;
    QPushButton *m_imageEnhance = nullptr;
};

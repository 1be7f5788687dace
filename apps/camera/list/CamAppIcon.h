#pragma once
// One icon of the camera list's applications tab: a flat 100 x 90 button holding the app's
// 48-pixel picture over a two-line caption, with an overlay that veils it in translucent grey
// while disabled. The icon starts hidden and disabled; the list shows and enables it for the
// selected camera. Enabled, it shows the pointing hand and the caption as its tooltip; disabled,
// the arrow and the disabled tooltip text. GUI thread only.

#include <QPushButton>
#include <QString>

class TwoLineLabel;

class CamAppIcon : public QPushButton
{
    Q_OBJECT
public:
    // iconName: the picture's file name in the camera apps' image folder ("PTZ_48.png").
    CamAppIcon(QWidget *parent, QString iconName, QString text);
    // The same icon for a picture given by its resource path (an app's registry icon).
    struct PicturePath
    {
        QString path;
    };
    CamAppIcon(QWidget *parent, const PicturePath &picture, QString text);

    void SetDisabledTooltip(QString text);
    void UpdateTooltip();
    QWidget *GetOverlay() const { return m_overlay; }
    QWidget *GetIconArea() const { return m_iconArea; }
    TwoLineLabel *GetCaption() const { return m_caption; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_iconArea = nullptr;
    TwoLineLabel *m_caption = nullptr;
    QWidget *m_overlay = nullptr;
    QString m_tooltip;
    QString m_disabledTooltip;
};

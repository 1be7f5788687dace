#pragma once
// One icon of the recording-server app panel: the app's 48-pixel image over its two-line
// caption (broken and elided as TwoLineLabel does), dimmed by the window background at 40 %
// opacity while disabled. One widget that paints its parts itself: the panel shows seventeen of
// them at its first paint. A click opens the app for the icon's server through the window
// manager, on the screen of the window holding the icon. The button's own looks are the rules of
// PanelRules, which the widget holding the icons carries. GUI thread only.

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QString>

#include "desktop/BorvAppDefs.h"

class AppIcon : public QPushButton
{
    Q_OBJECT
public:
    AppIcon(QWidget *parent, BORV_APP type);

    // The style rules of the icons' buttons.
    static QString PanelRules();

    void SetCrvId(int crvId) { m_crvId = crvId; }
    int GetCrvId() const { return m_crvId; }
    BORV_APP GetAppType() const { return m_type; }
    // The caption's text, and the two lines it shows as.
    QString GetCaption() const { return m_caption; }
    QString GetFirstLine() const;
    QString GetSecondLine() const;

public slots:
    void SlotLaunchApp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont CaptionFont() const;
    void BreakCaption() const;

    BORV_APP m_type;
    int m_crvId = 0;
    QString m_caption;
    QColor m_textColor;
    QColor m_overlayColor;
    int m_fontSize = 0;
    mutable QPixmap m_image;
    // The ratio the image was loaded for (0: none yet); another screen's ratio loads it again.
    mutable qreal m_imageRatio = 0;
    mutable bool m_broken = false;
    mutable QString m_firstLine;
    mutable QString m_secondLine;
};

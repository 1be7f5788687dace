#pragma once
// One icon of a list's "Applications" tab (a host's recording servers, the camera list, the
// archiving tasks): a flat button that paints an app's picture centred in its band and the app's
// caption under it, broken over two lines and elided as TwoLineLabel does, in the normal font
// size and the primary text colour, and veils itself with the layout's colour while disabled.
// One widget without children that paints its parts itself, so a tab of icons opens at the cost
// of one widget per icon. Enabled, it shows the pointing hand and its tooltip; disabled, the
// arrow and its disabled tooltip. The button's own looks are the rules of PanelRules, which the
// widget holding the icons carries. GUI thread only.

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>

class AppPanelIcon : public QPushButton
{
    Q_OBJECT
public:
    // Where the parts lie in the icon, and the veil of a disabled one.
    struct Layout
    {
        QSize size;
        // The picture is centred in its band and clipped to it.
        QRect imageBand;
        // The caption's two lines, each as wide as the rectangle and half its height.
        QRect caption;
        // Painted over the whole icon while it is disabled.
        QColor veil;
    };
    // The layout of the camera list's and the archiving list's icons: the camera skin's
    // application icon size, its padding around the picture and the caption under it, veiled in
    // translucent grey.
    static Layout SubAppLayout();
    // The style rules of the icons' buttons, for the widget holding them.
    static QString PanelRules();

    // imagePath: the picture's resource path; the icon shows its "@Nx" variant on a screen of
    // ratio N or more when there is one.
    AppPanelIcon(QWidget *parent, const Layout &layout, QString imagePath, QString caption);

    QString GetImagePath() const { return m_imagePath; }
    // The caption's text, and the two lines it shows as.
    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QString GetFirstLine() const;
    QString GetSecondLine() const;

    // The tooltip, shown as "<a>text</a>", of the icon enabled and disabled; SetTooltip sets both.
    // An icon given neither has none.
    void SetTooltip(const QString &text);
    void SetDisabledTooltip(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont CaptionFont() const;
    void BreakCaption() const;
    void UpdateTooltip();

    Layout m_layout;
    QString m_imagePath;
    QString m_caption;
    QColor m_textColor;
    int m_fontSize = 0;
    QString m_tooltip;
    QString m_disabledTooltip;
    bool m_hasTooltip = false;
    mutable QPixmap m_image;
    // The ratio the image was loaded for (0: none yet); another screen's ratio loads it again.
    mutable qreal m_imageRatio = 0;
    mutable bool m_broken = false;
    mutable QString m_firstLine;
    mutable QString m_secondLine;
};

/*
 * Paints a button's picture, caption and veil from stored values and derives the costly ones on
 * demand. The picture is cached for one pixel ratio and loaded in paintEvent when the ratio
 * differs; the two caption lines are cached behind m_broken, which SetCaption and changeEvent
 * clear and BreakCaption sets. An icon starts disabled, and enabling or disabling it reaches
 * changeEvent, which switches the cursor and the tooltip.
 */
#include "desktop/icon/AppPanelIcon.h"

#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

#include "desktop/icon/TwoLineLabel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"

namespace AppPanelIconFile {

// The image for a screen of the ratio, as style sheets load theirs: the file's "@Nx" variant of
// the largest N up to the ratio when there is one, at its ratio.
QPixmap LoadImage(const QString &path, qreal ratio)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int at = dot < 0 ? path.size() : dot;
    // The ratio is rounded up first: 2.5 tries "@3x", then "@2x", then the plain file. The cap of
    // 9 keeps N to one digit.
    for (int n = qMin(qCeil(ratio), 9); n > 1; --n) {
        QString variant = path;
        variant.insert(at, QStringLiteral("@%1x").arg(n));
        if (QFile::exists(variant)) {
            QPixmap image(variant);
            // The ratio makes the logical size come out right in paintEvent: 96 pixels at ratio 2
            // are laid out as 48.
            image.setDevicePixelRatio(n);
            return image;
        }
    }
    // An unreadable file gives a null pixmap, which paintEvent skips.
    return QPixmap(path);
}

}  // namespace AppPanelIconFile

AppPanelIcon::Layout AppPanelIcon::SubAppLayout()
{
    const Skin *skin = GetSkinInstance();
    const int width = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_WIDTH);
    const int padding = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_LR_PADDING);
    const int captionHeight = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_LABEL_HEIGHT);
    const int height = skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_ICON_WIDGET_HEIGHT).height();
    constexpr int kImageHeight = 48;
    Layout layout;
    layout.size = QSize(width, height);
    // The parts are stacked from the top and the icon's height does not move them. With a padding
    // of 10 the band covers rows 10 to 57 and the caption starts at row 58.
    layout.imageBand = QRect(padding, padding, width - 2 * padding, kImageHeight);
    layout.caption = QRect(padding, padding + kImageHeight, width - 2 * padding, captionHeight);
    // Light grey at half opacity, its alpha as a style sheet's 0.5 comes out.
    layout.veil = QColor(238, 238, 238, 127);
    return layout;
}

QString AppPanelIcon::PanelRules()
{
    // The selector matches the class name known to Qt's meta-object, so renaming the class means
    // changing this string too.
    return QStringLiteral("AppPanelIcon{background: transparent; border: none;}");
}

AppPanelIcon::AppPanelIcon(QWidget *parent, const Layout &layout, QString imagePath, QString caption)
    : QPushButton(parent), m_layout(layout), m_imagePath(std::move(imagePath)), m_caption(std::move(caption))
{
    setFixedSize(m_layout.size);
    const Skin *skin = GetSkinInstance();
    m_textColor = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
    m_fontSize = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
    // Until a caller enables it, the icon takes no clicks and shows the veil and the arrow.
    setEnabled(false);
    setCursor(GetCursor(CURSOR_ARROW));
}

void AppPanelIcon::SetCaption(const QString &caption)
{
    m_caption = caption;
    // Only marks the lines as outdated; they are broken again at the next paint or the next call
    // of a line getter.
    m_broken = false;
    update();
}

QString AppPanelIcon::GetFirstLine() const
{
    // Breaking here makes the line right even before the icon was ever painted.
    BreakCaption();
    return m_firstLine;
}

QString AppPanelIcon::GetSecondLine() const
{
    BreakCaption();
    return m_secondLine;
}

void AppPanelIcon::SetTooltip(const QString &text)
{
    m_tooltip = text;
    // Overwrites the disabled text as well, so a different one has to be set after this call, not
    // before it.
    SetDisabledTooltip(text);
}

void AppPanelIcon::SetDisabledTooltip(const QString &text)
{
    m_disabledTooltip = text;
    m_hasTooltip = true;
    UpdateTooltip();
}

void AppPanelIcon::UpdateTooltip()
{
    // Without this check, enabling an icon that was given no text would set a tooltip made of the
    // bare tag.
    if (m_hasTooltip) {
        setToolTip(QStringLiteral("<a>%1</a>").arg(isEnabled() ? m_tooltip : m_disabledTooltip));
    }
}

QFont AppPanelIcon::CaptionFont() const
{
    // Used both for measuring in BreakCaption and for drawing in paintEvent; the breaks fit the
    // painted text only while the two share one font.
    QFont captionFont = font();
    captionFont.setPixelSize(m_fontSize);
    return captionFont;
}

void AppPanelIcon::BreakCaption() const
{
    if (m_broken) {
        return;
    }
    m_broken = true;
    const QFontMetrics metrics(CaptionFont());
    const int width = m_layout.caption.width();
    // BreakLines leaves its outputs alone when it returns false, so without clearing, the lines of
    // the previous caption would stay.
    m_firstLine.clear();
    m_secondLine.clear();
    TwoLineLabel::BreakLines(m_caption, metrics, width, metrics, width, &m_firstLine, &m_secondLine);
}

void AppPanelIcon::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
        UpdateTooltip();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The widths were measured in the old font, so the breaks no longer hold.
        m_broken = false;
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}

void AppPanelIcon::paintEvent(QPaintEvent *event)
{
    // The base paint comes first because it draws the button's own background, which would
    // otherwise cover the parts.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // The image centred in its band, as a background image of the band would be.
    if (m_imageRatio != devicePixelRatioF()) {
        // Recorded even if the load yields a null image, so a missing picture is not looked up
        // again at each paint.
        m_imageRatio = devicePixelRatioF();
        m_image = AppPanelIconFile::LoadImage(m_imagePath, m_imageRatio);
    }
    if (!m_image.isNull()) {
        const QRect &band = m_layout.imageBand;
        const QRect aligned = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                  m_image.size() / m_image.devicePixelRatio(), band);
        // A picture larger than the band is cut evenly. At ratio 1, a 60 x 60 picture in a band of
        // 80 x 48 at (10, 10) is aligned at (20, 4); the shown part starts at (20, 10), so drawing
        // skips the picture's first 6 rows.
        const QRect shown = aligned.intersected(band);
        painter.save();
        painter.setClipRect(band);
        painter.drawPixmap(shown.x(), shown.y(), m_image, shown.x() - aligned.x(), shown.y() - aligned.y(),
                           m_image.width(), m_image.height());
        painter.restore();
    }
    // The caption's lines, each drawn as a label of the caption's font and colour and of the
    // line's size draws its text: clipped to the line.
    BreakCaption();
    painter.setFont(CaptionFont());
    QStyleOption option;
    option.initFrom(this);
    // A copy of the palette carries the caption's colour, so the widget's own palette stays as it
    // is.
    QPalette palette = option.palette;
    palette.setBrush(QPalette::WindowText, m_textColor);
    QRect line = m_layout.caption;
    line.setHeight(m_layout.caption.height() / 2);
    for (const QString *text : {&m_firstLine, &m_secondLine}) {
        painter.setClipRect(line);
        style()->drawItemText(&painter, line, Qt::AlignCenter, palette, isEnabled(), *text, QPalette::WindowText);
        // The same rectangle moves down by its height: a caption of height 40 at row 58 gives
        // lines at rows 58 and 78.
        line.translate(0, line.height());
    }
    // Without this the veil would be clipped to the second line.
    painter.setClipping(false);
    if (!isEnabled()) {
        // Painted last so that it dims the picture and the caption alike.
        painter.fillRect(rect(), m_layout.veil);
    }
}

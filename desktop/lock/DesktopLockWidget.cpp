/*
 * Builds the panel once from skin values and afterwards only exchanges its texts, the icon's style
 * and a cursor. The panel's own style sheet reaches its children, so the labels set a transparent
 * background of their own. Link clicks in either label are passed on as signals without being
 * interpreted.
 */
#include "desktop/lock/DesktopLockWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"

namespace DesktopLockWidgetImpl {

// Handed to FillHyperText together with the two markers that enclose the translated word.
const char *const kLogoutLink = "LOGOUT";
constexpr int kShadowBlur = 20;
const QPointF kShadowOffset(0, 6);

// The skin gives the size as a bare number in text form, to which px is added: a size of 14 yields
// "font-size: 14px".
QString TextStyle(const Skin *skin)
{
    return QStringLiteral("QLabel{") + QStringLiteral("color: ") +
           skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX) + QStringLiteral("; ") +
           QStringLiteral("font-size: ") +
           skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL) + QStringLiteral("px; ") +
           QStringLiteral(" background: transparent;}");
}

}  // namespace DesktopLockWidgetImpl

using namespace DesktopLockWidgetImpl;

DesktopLockWidget::DesktopLockWidget(QWidget *parent) : QWidget(parent)
{
    // The labels must exist before their signals can be connected.
    InitUi();
    connect(m_content, &QLabel::linkActivated, this, &DesktopLockWidget::SigContentLinkActivate);
    connect(m_logout, &QLabel::linkActivated, this, &DesktopLockWidget::SigLogoutLinkActivate);
    connect(m_content, &QLabel::linkHovered, this, &DesktopLockWidget::SlotLinkHovered);
    connect(m_logout, &QLabel::linkHovered, this, &DesktopLockWidget::SlotLinkHovered);
}

void DesktopLockWidget::InitUi()
{
    const Skin *skin = GetSkinInstance();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setMinimumWidth(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_WIDTH));
    setMinimumHeight(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_HEIGHT));
    setStyleSheet(QStringLiteral("QWidget{background-color: ") +
                  skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CMS_MASK_STYLE_COLOR) +
                  QStringLiteral("; border-radius: 20px;}"));

    m_icon = new QWidget(this);
    // Lets a plain QWidget paint the background from its style sheet, which is how UpdateIconStyle
    // shows the icon.
    m_icon->setAttribute(Qt::WA_StyledBackground);
    m_icon->setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_ICON_SIZE));

    auto *textColumn = new QWidget(this);
    m_title = new QLabel(textColumn);
    // Markup in a title is shown literally, unlike in the message label, which keeps Qt's
    // automatic detection of rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_title->setMinimumHeight(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_TITLE_HEIGHT));
    m_title->setStyleSheet(QStringLiteral("QLabel{") + QStringLiteral("color: ") +
                           skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX) +
                           QStringLiteral("; ") + QStringLiteral("font-size: ") +
                           skin->GetString(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::CMS_MASK_TITLE_FONT_SIZE) +
                           QStringLiteral("px; ") + QStringLiteral(" font-weight: bold; ") +
                           QStringLiteral(" background: transparent;}"));

    m_content = new QLabel(textColumn);
    m_content->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_content->setMinimumWidth(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_CONTENT_MIN_WIDTH));
    m_content->setStyleSheet(TextStyle(skin));
    m_content->setWordWrap(true);
    m_content->setAlignment(Qt::AlignTop);
    // Keeps the label from opening its own menu for links; the request goes to the parent instead.
    m_content->setContextMenuPolicy(Qt::NoContextMenu);

    m_logout = new QLabel(textColumn);
    m_logout->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_logout->setStyleSheet(TextStyle(skin));
    m_logout->setText(
        FillHyperText(QStringLiteral("{0}") + StrTable::LoadStr(StrTable::vtry_common_common_logout) +
                          QStringLiteral("{1}"),
                      QString::fromLatin1(kLogoutLink),
                      skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR),
                      QStringLiteral("{0}"), QStringLiteral("{1}"), 1));

    auto *textLayout = new QVBoxLayout(textColumn);
    textLayout->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_TEXT_MARGIN));
    textLayout->setSpacing(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_TITLE_CONTENT_SPACKING));
    textLayout->addWidget(m_title);
    textLayout->addWidget(m_content);
    // Takes up the spare height, so the logout link stays below the message however short that is.
    textLayout->addStretch();
    textLayout->addWidget(m_logout, 0, Qt::AlignRight);

    auto *panelLayout = new QHBoxLayout(this);
    panelLayout->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_WIDGET_MARGIN));
    panelLayout->setSpacing(skin->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::REC_MODE_ICON_TEXT_SPACING));
    panelLayout->addWidget(m_icon, 0, Qt::AlignVCenter);
    panelLayout->addWidget(textColumn, 0, Qt::AlignVCenter);

    // Blurred with a radius of 20 and moved 6 pixels down. The widget takes ownership of the
    // effect when it is installed.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(kShadowBlur);
    shadow->setOffset(kShadowOffset);
    shadow->setColor(skin->GetColor(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::MASK_COLOR));
    setGraphicsEffect(shadow);
}

void DesktopLockWidget::UpdateTitle(QString title)
{
    m_title->setText(title);
}

void DesktopLockWidget::UpdateContent(QString content)
{
    m_content->setText(content);
}

void DesktopLockWidget::UpdateIconStyle(QString style)
{
    // Set on the icon itself, so it wins over the panel's rule, and it replaces the style set
    // before.
    m_icon->setStyleSheet(style);
}

void DesktopLockWidget::SlotLinkHovered(const QString &link)
{
    // linkHovered carries an empty string once the pointer leaves a link.
    m_content->setCursor(GetCursor(link.isEmpty() ? CURSOR_ARROW : CURSOR_POINTING_HAND));
}

void DesktopLockWidget::paintEvent(QPaintEvent *)
{
    // Without this the rounded background from the style sheet would not appear, because a QWidget
    // subclass has to draw PE_Widget itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

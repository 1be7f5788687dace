#include "apps/camera/list/CamAppIcon.h"

#include <QEvent>
#include <QVBoxLayout>

#include "desktop/icon/TwoLineLabel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"

CamAppIcon::CamAppIcon(QWidget *parent, QString iconName, QString text)
    : CamAppIcon(parent,
                 PicturePath{GetSkinInstance()->GetPath(SKIN_MODULE::CAMERA, SKIN_CAMERA::CAMLIST_APP_ICON_PATH).arg(iconName)},
                 std::move(text))
{
}

CamAppIcon::CamAppIcon(QWidget *parent, const PicturePath &picture, QString text)
    : QPushButton(parent)
    , m_tooltip(text)
    , m_disabledTooltip(text)
{
    const Skin *skin = GetSkinInstance();
    const int width = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_WIDTH);
    const int padding = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_LR_PADDING);
    const int labelHeight = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_LABEL_HEIGHT);
    const int height = skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_ICON_WIDGET_HEIGHT).height();

    m_iconArea = new QWidget(this);
    m_iconArea->setFixedHeight(48);
    m_iconArea->setAttribute(Qt::WA_StyledBackground);
    m_iconArea->setStyleSheet(
        QStringLiteral("QWidget{background-image: url(%1); background-repeat: no-repeat; background-position: center;}")
            .arg(picture.path));

    m_caption = new TwoLineLabel(this, Qt::AlignCenter);
    m_caption->SetSize(width - 2 * padding, labelHeight);
    m_caption->SetText(text);
    m_caption->SetStyleSheet(QStringLiteral("QLabel{") + QStringLiteral("color: ") +
                             skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() +
                             QStringLiteral("; ") + QStringLiteral("font-size: ") +
                             QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
                             QStringLiteral("px; ") + QStringLiteral("; background: transparent;}"));

    setFixedSize(width, height);
    setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    column->addWidget(m_iconArea);
    column->addWidget(m_caption, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    column->addStretch();

    m_overlay = new QWidget(this);
    m_overlay->setStyleSheet(
        QStringLiteral("QWidget:disabled{background-color: rgba(238, 238, 238, 0.5)}QWidget{background-color: transparent}"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setGeometry(rect());
    m_overlay->raise();

    hide();
    setEnabled(false);
    m_overlay->setEnabled(false);
    setCursor(GetCursor(CURSOR_ARROW));
    UpdateTooltip();
}

void CamAppIcon::SetDisabledTooltip(QString text)
{
    m_disabledTooltip = std::move(text);
    UpdateTooltip();
}

void CamAppIcon::UpdateTooltip()
{
    setToolTip(QStringLiteral("<a>%1</a>").arg(isEnabled() ? m_tooltip : m_disabledTooltip));
}

void CamAppIcon::resizeEvent(QResizeEvent *event)
{
    m_overlay->setGeometry(rect());
    QPushButton::resizeEvent(event);
}

void CamAppIcon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_overlay->setEnabled(isEnabled());
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
        UpdateTooltip();
    }
    QPushButton::changeEvent(event);
}

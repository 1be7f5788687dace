#include "apps/archiving/ArchivingAppIcon.h"

#include <QEvent>
#include <QVBoxLayout>

#include "desktop/icon/TwoLineLabel.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"

ArchivingAppIcon::ArchivingAppIcon(QWidget *parent, const QString &imagePath, const QString &caption)
    : QPushButton(parent)
{
    const Skin *skin = GetSkinInstance();
    const int width = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_WIDTH);
    const int margin = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_LR_PADDING);
    const int captionHeight = skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::SUBAPP_LABEL_HEIGHT);
    const int height = skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::APP_ICON_WIDGET_HEIGHT).height();

    m_image = new QWidget(this);
    m_image->setFixedHeight(48);
    m_image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_image->setAttribute(Qt::WA_StyledBackground);
    m_image->setStyleSheet(QStringLiteral("QWidget{border: 0px; background-image:url(%1); background-repeat: "
                                          "no-repeat; background-position: center;}")
                               .arg(imagePath));

    m_caption = new TwoLineLabel(this, Qt::AlignCenter);
    m_caption->SetSize(width - 2 * margin, captionHeight);
    m_caption->SetText(caption);
    m_caption->SetStyleSheet(QStringLiteral("QLabel{") + QStringLiteral("color: ") +
                             skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() +
                             QStringLiteral("; ") + QStringLiteral("font-size: ") +
                             QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
                             QStringLiteral("px; ") + QStringLiteral("; background: transparent;}"));

    setFixedSize(width, height);
    setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    column->addWidget(m_image);
    column->addWidget(m_caption, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    column->addStretch(1);

    m_overlay = new QWidget(this);
    m_overlay->setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setGeometry(rect());
    m_overlay->raise();

    setToolTip(caption);
    setEnabled(false);
    m_overlay->setEnabled(false);
    setCursor(GetCursor(CURSOR_ARROW));
}

void ArchivingAppIcon::resizeEvent(QResizeEvent *event)
{
    m_overlay->setGeometry(rect());
    QPushButton::resizeEvent(event);
}

void ArchivingAppIcon::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        m_overlay->setEnabled(isEnabled());
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    QPushButton::changeEvent(event);
}

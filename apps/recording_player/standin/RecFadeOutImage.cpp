#include "apps/recording_player/standin/RecFadeOutImage.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include "skin/Skin.h"
#include "widget/BorvBaseButton.h"

RecFadeOutImage::RecFadeOutImage(QWidget *parent) : QWidget(parent)
{
    m_playAgain = new BorvBaseButton(this);
    m_playAgain->setObjectName(QStringLiteral("BtnPlayAgain"));
    m_playAgain->setFixedSize(
        GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_SIZE));
    SetBgColor(0);
    hide();
}

void RecFadeOutImage::SetImage(const QImage &image)
{
    m_image = image;
    update();
}

void RecFadeOutImage::StartFade()
{
    update();
}

void RecFadeOutImage::SetBgColor(int color)
{
    m_bgColor = color;
    const bool black = color == 1;
    auto path = [black](int grey, int dark) {
        return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, black ? dark : grey);
    };
    m_playAgain->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(%1); background: transparent;}"
                       "QPushButton:hover{border-image: url(%2);}QPushButton:pressed{border-image: url(%3);}")
            .arg(path(SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_NORMAL, SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_NORMAL),
                 path(SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_HOVER, SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_HOVER),
                 path(SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_PRESSED,
                      SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_PRESSED)));
    update();
}

void RecFadeOutImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor == 1 ? QColor(Qt::black) : QColor(0x57, 0x5D, 0x61));
    if (!m_image.isNull()) {
        const QImage scaled = m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.setOpacity(0.5);
        painter.drawImage((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    }
}

void RecFadeOutImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_playAgain->move((width() - m_playAgain->width()) / 2, (height() - m_playAgain->height()) / 2);
}

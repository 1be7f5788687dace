/*
 * Drives an overlay that holds the closing picture and a button. The button is a child of the
 * overlay, so placing, showing and hiding the overlay carries it along. The constructor makes the
 * widgets, Build lays them out, and SetBgColor gives the button its images; TakePicture, Start and
 * Show are separate steps, none of which calls another.
 */
#include "apps/recording_player/RecPlayAgainPanel.h"

#include <QGridLayout>
#include <QImage>

#include "apps/recording_player/FadeOutImgWidget.h"
#include "apps/recording_player/RecPlayerSkin.h"
#include "player/BorvPlayer.h"
#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"

RecPlayAgainPanel::RecPlayAgainPanel(QWidget *content) : QObject(content)
{
    m_fadeOut = new FadeOutImgWidget(content);
    m_fadeOut->setObjectName(QStringLiteral("RecFadeOutImage"));
    m_playAgainBtn = new BorvBaseButton(m_fadeOut);
    // The style sheet in SetBgColor selects the button by this name; a changed name must be
    // changed there too.
    m_playAgainBtn->setObjectName(QStringLiteral("BtnPlayAgain"));
}

// Meant to run once, as a widget holds a single layout.
void RecPlayAgainPanel::Build()
{
    m_fadeOut->raise();
    m_fadeOut->hide();
    m_playAgainBtn->setFixedSize(
        RecPlayerSkin::Size(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_SIZE));
    auto *grid = new QGridLayout(m_fadeOut);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_playAgainBtn, 0, 0, Qt::AlignCenter);
}

void RecPlayAgainPanel::SetBgColor(int color)
{
    if (color == m_bgColor) {
        return;
    }
    // The stored colour starts at -1, so a first call with 0 or 1 always sets the style sheet.
    m_bgColor = color;
    const bool black = color == 1;
    // A pressed button matches all three state rules and the last match wins, so pressed must
    // follow hover and hover must follow enabled.
    m_playAgainBtn->setStyleSheet(
        QStringLiteral("#BtnPlayAgain{background: transparent;}#BtnPlayAgain:enabled{border-image: url(%1);}"
                       "#BtnPlayAgain:hover{border-image: url(%2);}#BtnPlayAgain:pressed{border-image: url(%3);}")
            .arg(RecPlayerSkin::Path(black ? SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_NORMAL
                                           : SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_NORMAL),
                 RecPlayerSkin::Path(black ? SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_HOVER
                                           : SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_HOVER),
                 RecPlayerSkin::Path(black ? SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_PRESSED
                                           : SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_PRESSED)));
}

void RecPlayAgainPanel::TakePicture(BorvPlayer *player)
{
    QImage image;
    if (player && player->GetSnapshotImage(image, true)) {
        m_fadeOut->SetFadeOutImg(image);
    } else {
        // Without a player or a snapshot the picture is replaced by a null image, so that one from
        // an earlier item does not stay.
        m_fadeOut->SetFadeOutImg(QImage());
    }
}

void RecPlayAgainPanel::Start()
{
    m_fadeOut->Start();
}

void RecPlayAgainPanel::Show()
{
    m_fadeOut->show();
    // Raised again because siblings created or raised since Build would otherwise cover it.
    m_fadeOut->raise();
}

void RecPlayAgainPanel::Place(const QRect &area)
{
    m_fadeOut->setGeometry(area);
}

void RecPlayAgainPanel::Hide()
{
    m_fadeOut->hide();
}

/*
 * Builds a centred button with skin images picked once at construction, and on Show takes a
 * snapshot of the view's player, hands it to the fading base class and lays itself over the view.
 * A click is passed straight on as SigPlay, so the owner decides what playing again means.
 */
#include "apps/videoanalytics/RecordingComponent/PlayAgainFadeOutMask.h"

#include <QGridLayout>

#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"

namespace PlayAgainFadeOutMaskFile {

// Makes one style-sheet rule: state "hover" gives QPushButton:hover{border-image: url(...); } with
// the skin's path for the key.
QString Look(const char *state, int key)
{
    return QStringLiteral("QPushButton:") + QLatin1String(state) + QStringLiteral("{border-image: url(") +
           GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key) + QStringLiteral("); }");
}

}  // namespace PlayAgainFadeOutMaskFile

PlayAgainFadeOutMask::PlayAgainFadeOutMask(QWidget *parent) : FadeOutImgWidget(parent)
{
    using PlayAgainFadeOutMaskFile::Look;
    m_button = new BorvBaseButton(this);
    m_button->setObjectName(QStringLiteral("PlayAgainBtn"));
    m_button->setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING_PLAYER,
                                                      SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_SIZE));
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    const bool black = settings && settings->GetPlayerBgColor() == 1;
    // The order matters: a pressed button also matches hover and enabled, and among equally
    // specific rules the last one wins.
    m_button->setStyleSheet(black ? Look("enabled", SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_NORMAL) +
                                        Look("hover", SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_HOVER) +
                                        Look("pressed", SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_PRESSED)
                                  : Look("enabled", SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_NORMAL) +
                                        Look("hover", SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_HOVER) +
                                        Look("pressed", SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_PRESSED));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_button, 0, 0, Qt::AlignCenter);
    connect(m_button, &QPushButton::clicked, this, &PlayAgainFadeOutMask::SigPlay);
}

void PlayAgainFadeOutMask::Show(BorvBaseView *view)
{
    // Without a view or player this stays a null image and is still passed on, replacing the
    // picture of an earlier Show.
    QImage picture;
    if (view && view->GetPlayer()) {
        view->GetPlayer()->GetSnapshotImage(picture);
    }
    SetFadeOutImg(picture);
    if (view) {
        // The geometry is relative to the view's parent, so the mask lines up when both share that
        // parent.
        setGeometry(view->geometry());
    }
    Start();
    show();
    raise();
}

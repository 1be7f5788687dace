#include "player/view/RecordIndicator.h"

#include <QMovie>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "player/view/IndicatorStyle.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

RecordIndicator::RecordIndicator(QWidget *parent) : QLabel(parent)
{
    Skin *skin = GetSkinInstance();
    setFixedSize(skin->GetSize(SKIN_MODULE::BORV_BASE_VIEW, SKIN_BORV_BASE_VIEW::ICON_INDICATOR_SIZE));
    m_connecting = new QMovie(skin->GetPath(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::GIF_TRY_TO_CONNECT),
                              QByteArrayLiteral("GIF"), this);
}

void RecordIndicator::SetRecordType(int type)
{
    // The style sheet's rules for the widget already match a type it keeps: every play of a
    // cell says "connecting" again, and restyling costs a match of the whole application sheet.
    if (type == m_recordType) {
        return;
    }
    m_recordType = type;
    IndicatorStyle::Repolish(this);
}

bool RecordIndicator::IsAnimating() const
{
    return movie() == m_connecting && m_connecting->state() == QMovie::Running;
}

void RecordIndicator::hideEvent(QHideEvent *event)
{
    // Each frame of the animation is decoded again from the file, shown or not.
    if (m_connecting->state() == QMovie::Running) {
        m_connecting->setPaused(true);
    }
    QLabel::hideEvent(event);
}

void RecordIndicator::showEvent(QShowEvent *event)
{
    if (movie() == m_connecting && m_connecting->state() == QMovie::Paused) {
        m_connecting->setPaused(false);
    }
    QLabel::showEvent(event);
}

void RecordIndicator::StopAnimation()
{
    m_connecting->stop();
    if (movie() == m_connecting) {
        // QLabel::clear() forgets the movie without deleting it.
        clear();
    }
}

void RecordIndicator::UpdateConnectStatus(int status)
{
    QString tip;
    int type = m_recordType;
    switch (status) {
    case 0:
    case 5:
    case 6:
        type = kNone;
        break;
    case 1:
        tip = StrTable::LoadStr(StrTable::camera_conn_status_normal);
        type = kConnected;
        break;
    case 2:
    case 4:
        tip = StrTable::LoadStr(StrTable::camera_recording);
        type = kRecording;
        break;
    case 3:
        tip = StrTable::LoadStr(StrTable::camera_camera_manual_recording);
        type = kManualRecording;
        break;
    case 7:
        tip = StrTable::LoadStr(StrTable::camera_cam_rec_storage_removed);
        type = kStorageRemoved;
        break;
    case 8:
    case -2:
        setToolTip(StrTable::LoadStr(StrTable::camera_conn_status_connecting));
        SetRecordType(kConnecting);
        setMovie(m_connecting);
        // Started at its first frame; held while the mark is not on screen (showEvent resumes).
        m_connecting->start();
        if (!isVisible()) {
            m_connecting->setPaused(true);
        }
        return;
    case -100:
        tip = StrTable::LoadStr(StrTable::camera_camera_deleted);
        type = kDeleted;
        break;
    default:
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_ERROR, "Unhandled connection status '%d'", status);
        break;
    }
    StopAnimation();
    setToolTip(tip);
    SetRecordType(type);
}

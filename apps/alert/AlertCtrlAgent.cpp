/*
 * Blinks alerting items through two single-shot timers that start each other. SlotShowTimeout
 * emits the show phase and starts m_HideTimer; SlotHideTimeout emits the hide phase and starts
 * m_ShowTimer, so an active m_ShowTimer marks the hide phase. Updates change the set first and
 * then replay the current phase, unless m_blStopped keeps them silent.
 */
#include "apps/alert/AlertCtrlAgent.h"

#include "apps/alert/AlertUtils.h"
#include "core/TextBitwiseUtil.h"

AlertCtrlAgent::AlertCtrlAgent(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<AlertDetectTypeMap>("AlertDetectTypeMap");
    m_ShowTimer.setSingleShot(true);
    m_ShowTimer.setInterval(kHidePhaseMs);
    m_HideTimer.setSingleShot(true);
    m_HideTimer.setInterval(kShowPhaseMs);
    connect(&m_ShowTimer, &QTimer::timeout, this, &AlertCtrlAgent::SlotShowTimeout);
    connect(&m_HideTimer, &QTimer::timeout, this, &AlertCtrlAgent::SlotHideTimeout);
}

void AlertCtrlAgent::SetAlertAdv(bool blEnableIconFlash, int frameType, int maxPopout)
{
    m_blEnableIconFlash = blEnableIconFlash;
    m_frameType = frameType;
    m_maxPopout = maxPopout;
}

void AlertCtrlAgent::Start()
{
    m_blStopped = false;
    emit SigSetAlertDetectType(m_AlertDetectTypeMap);
    SlotShowTimeout();
}

// The set and the map are kept, so a later Start shows them again; the two empty emissions clear
// what the receivers were told.
void AlertCtrlAgent::Stop()
{
    m_blStopped = true;
    m_ShowTimer.stop();
    m_HideTimer.stop();
    emit SigSetAlertDetectType(AlertDetectTypeMap());
    emit SigUpdateItemAlerting(QSet<ItemIdentifier>(), false, false);
}

void AlertCtrlAgent::Reset()
{
    m_blStopped = true;
    m_blEnableIconFlash = false;
    m_frameType = 0;
    m_maxPopout = 0;
    m_AlertDetectTypeMap.clear();
    m_AlertingSet.clear();
    m_ShowTimer.stop();
    m_HideTimer.stop();
}

void AlertCtrlAgent::SlotShowTimeout()
{
    emit SigUpdateItemAlerting(m_AlertingSet, true, m_frameType != 0);
    // An empty set starts no timer, which ends the cycle. An update during the show phase restarts
    // the running timer, so that phase lasts a full 1000 ms again.
    if (!m_AlertingSet.isEmpty() && !m_ShowTimer.isActive()) {
        m_HideTimer.start();
    }
}

void AlertCtrlAgent::SlotHideTimeout()
{
    emit SigUpdateItemAlerting(m_AlertingSet, !m_blEnableIconFlash, m_frameType == 1);
    if (!m_HideTimer.isActive()) {
        m_ShowTimer.start();
    }
}

void AlertCtrlAgent::SlotUpdateItemAlert(ItemIdentifier Item, QString strAlertStatus)
{
    // Matched by device: an entry for another port of the same device would otherwise stay and
    // keep blinking.
    for (auto it = m_AlertingSet.begin(); it != m_AlertingSet.end();) {
        if (it->IsSameDevice(Item)) {
            it = m_AlertingSet.erase(it);
        } else {
            ++it;
        }
    }
    if (TextBitwiseUtil::HasAnyFlags(strAlertStatus)) {
        m_AlertingSet.insert(Item);
    }
    if (m_blStopped) {
        return;
    }
    // An inactive show timer means show phase or idle, so a first alert lights up at once.
    if (!m_ShowTimer.isActive()) {
        SlotShowTimeout();
    } else {
        SlotHideTimeout();
    }
}

void AlertCtrlAgent::SlotUpdateAlertDetectType(ItemIdentifier Item, QString strAlertDetectType)
{
    if (TextBitwiseUtil::HasAnyFlags(strAlertDetectType)) {
        m_AlertDetectTypeMap.insert(Item, strAlertDetectType);
    } else {
        m_AlertDetectTypeMap.remove(Item);
    }
    if (!m_blStopped) {
        emit SigSetAlertDetectType(m_AlertDetectTypeMap);
    }
}

void AlertCtrlAgent::SlotUpdateAlertDetectTypeByQva(ItemIdentifier Item, ALERT_EVENT_TYPE AlertDetectType)
{
    QString flags = TextBitwiseUtil::GetAllZeroText(kAlertFlagLength);
    // A type at or past the flag length leaves the text all zero, which takes the item out of the
    // alerting set.
    if (AlertDetectType < static_cast<ALERT_EVENT_TYPE>(kAlertFlagLength)) {
        TextBitwiseUtil::SetFlag(flags, static_cast<int>(AlertDetectType));
    }
    SlotUpdateItemAlert(Item, flags);
}

void AlertCtrlAgent::SlotRepeat()
{
    emit SigSetAlertDetectType(m_AlertDetectTypeMap);
    emit SigUpdateItemAlerting(m_AlertingSet, true, m_frameType != 0);
}

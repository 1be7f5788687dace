/*
 * Two widgets stand in for menus by keeping plain state: hidden modes, counts, flags and a checked
 * mask. Commands change that state through the interface overrides and tests read it back through
 * the getters, with nothing drawn. SetAppCount has to come before Import or SelectMode, because
 * both work from the application count of that moment.
 */
#include "apps/testsupport/FakeScheduleMenus.h"

#include <algorithm>

FakeDetectionModeMenu::FakeDetectionModeMenu(QWidget *parent) : QWidget(parent)
{
}

int FakeDetectionModeMenu::AllMask() const
{
    int mask = 0;
    for (int mode = SCHEDULE_DETECTION_MOTION; mode <= SCHEDULE_DETECTION_DOOR_UNLOCK; ++mode) {
        if (mode != SCHEDULE_DETECTION_APPLICATION && mode != SCHEDULE_DETECTION_NONE)
            mask |= 1 << mode;
    }
    // Application k takes bit 16 + k, so two applications add 0x30000.
    for (int k = 0; k < m_appCount; ++k)
        mask |= 1 << (kAppStartBit + k);
    return mask;
}

void FakeDetectionModeMenu::SelectMode(SCHEDULE_DETECTION_MODE mode)
{
    // ALL and NONE replace the mask, while other modes add their bit to it. APPLICATION ticks only
    // the first application, and nothing when there are none.
    if (mode == SCHEDULE_DETECTION_ALL)
        m_checked = AllMask();
    else if (mode == SCHEDULE_DETECTION_NONE)
        m_checked = 0;
    else if (mode == SCHEDULE_DETECTION_APPLICATION)
        m_checked |= m_appCount > 0 ? 1 << kAppStartBit : 0;
    else if (mode < SCHEDULE_DETECTION_ALL)
        m_checked |= 1 << mode;
}

void FakeDetectionModeMenu::ShowMode(SCHEDULE_DETECTION_MODE mode)
{
    m_hidden.remove(mode);
}

void FakeDetectionModeMenu::HideMode(SCHEDULE_DETECTION_MODE mode)
{
    m_hidden.insert(mode);
}

void FakeDetectionModeMenu::Import(int mask)
{
    m_checked = mask & AllMask();
}

QList<int> FakeDetectionModeMenu::ShownModes() const
{
    QList<int> modes;
    for (int mode = SCHEDULE_DETECTION_MOTION; mode <= SCHEDULE_DETECTION_DOOR_UNLOCK; ++mode) {
        if (mode != SCHEDULE_DETECTION_NONE && !m_hidden.contains(mode))
            modes << mode;
    }
    return modes;
}

FakeDigitalInputMenu::FakeDigitalInputMenu(QWidget *parent) : QWidget(parent)
{
}

void FakeDigitalInputMenu::SetDiSetting(const int &count, const bool &multiDI)
{
    m_count = count;
    m_shown = multiDI ? std::min(count, 16) : 0;
}

void FakeDigitalInputMenu::Import(int mask)
{
    m_checked = mask;
}

void FakeDigitalInputMenu::ShowExternalDI()
{
    m_external = true;
    if (m_count == 0)
        m_triggerEnabled = true;
}

void FakeDigitalInputMenu::HideExternalDI()
{
    m_external = false;
    if (m_count == 0)
        m_triggerEnabled = false;
}

void FakeDigitalInputMenu::SlotAllDigitalInputClicked()
{
    // At least one input counts, even at m_count 0. Four inputs with the external one shown give
    // 15 | 0x10000 = 0x1000F; 16 or more give 0xffff.
    const int inputs = std::max(1, std::min(m_count, 16));
    m_checked = (inputs >= 16 ? 0xffff : (1 << inputs) - 1) | (m_external ? 1 << kExternalBit : 0);
}

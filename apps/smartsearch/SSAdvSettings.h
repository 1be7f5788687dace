#pragma once
// The advanced limits of a smart search, edited in SmartSearchAdvSettingsWin and copied whole
// between it and the search window: an end date and time, an analysis interval, the recording
// modes searched and the week's half-hours searched. A value record; a default one limits
// nothing (every option off, every half-hour on).

#include <QDate>
#include <QList>
#include <QMetaType>

struct SSAdvSettings
{
    static constexpr int kDays = 7;
    static constexpr int kSlots = 48;

    SSAdvSettings() : endDate(QDate::currentDate())
    {
        for (int day = 0; day < kDays; ++day) {
            schedule.append(QList<int>());
            for (int slot = 0; slot < kSlots; ++slot) {
                schedule[day].append(1);
            }
        }
    }

    bool specifyEndTime = false;
    bool specifyInterval = false;
    bool specifyRecModes = false;
    QDate endDate;
    // Seconds from midnight, a multiple of 900.
    int endTime = 0;
    // 0: every frame; 1 to 10: one frame every that many seconds of video.
    int interval = 1;
    // REC_MODE values.
    QList<int> recModes;
    // Row 0 Sunday to row 6 Saturday; cell k the half-hour from k x 30 minutes; 1 searched.
    QList<QList<int>> schedule;
};

Q_DECLARE_METATYPE(SSAdvSettings)

#pragma once
// The playback time of a recorded-video cell, at the right of its info bar: the current time
// (with the date, or with the total time), then " x<rate>" when the rate is not normal. The
// label's width is fixed per rate class (normal, fast, slow), measured once per application font
// family on the widest texts of the class, so that the info bar's title does not move while the
// numbers change. A label showing the placeholder "--:--:--" or nothing keeps it when the rate
// changes; a label showing a time is rewritten at once. GUI thread only.

#include <QDateTime>
#include <QLabel>

#include "player/view/BorvViewUtils.h"

class BorvPlayerTimeLabel : public QLabel
{
    Q_OBJECT
public:
    // Play rate indices: 0 "1/8" .. 2 "1/2" slow, 3 "1" normal, 4 "2" .. 10 "100" fast.
    static constexpr int kNormalRate = 3;
    static constexpr int kRateCount = 11;
    static const char *const kPlaceholder;

    BorvPlayerTimeLabel(QWidget *parent, VIEW_TYPE type);

    void SetTime(const QDateTime &time);
    void SetTime(const QTime &current, const QTime &total);
    void SetPlayRate(int rate);
    void ShowDefaultText();
    void ShowEmptyText();
    void UpdateText();
    void RetranslateUi();

    // The widths [normal, fast, slow] of the labels of a view type: the time-only set for the
    // timeline's cells, the date-and-time set for every other type.
    static const int *GetTimeLabelWidthConfig(VIEW_TYPE type);
    // The name of a rate index ("1/8" .. "100"); empty outside 0 .. 10.
    static QString RateName(int rate);

private:
    bool ShowsTime() const;

    QString m_timeText;
    VIEW_TYPE m_type;
    QString m_rateText;
    QString m_format;
    const int *m_widths = nullptr;
};

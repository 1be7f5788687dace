#pragma once
// One level bar of the taskbar's resource monitor: a title image ("CPU" or "RAM") and a 30 x 12
// pixel bar whose filled part shows current out of max, blue up to 70%, yellow up to 90%, red
// above, with the tooltip "<title>: <whole percent>%". The CPU and memory forms only set the
// title and its image.
//
// Contract: SetProgress refuses (logs, changes nothing) a negative current or max and a current
// above max; a max of 0 shows an empty blue bar at 0%. GUI thread only.

#include <QWidget>

class ProgressBarWidget : public QWidget
{
    Q_OBJECT
public:
    void SetProgress(int current, int max);

    QString GetTitle() const { return m_title; }
    // The filled part and the track under it (for the checks of their width and look).
    QWidget *GetFront() const { return m_front; }
    QWidget *GetBack() const { return m_back; }

    // The filled part's style sheet for a ratio from 0 to 1.
    static QString GetProgressbarStyleSheet(float ratio);

protected:
    // iconStyleKey: the skin key (module RESOURCE_MONITOR) of the title image.
    ProgressBarWidget(QWidget *parent, const QString &title, int iconStyleKey);

private:
    QString m_title;
    QWidget *m_icon = nullptr;
    QWidget *m_bar = nullptr;
    QWidget *m_front = nullptr;
    QWidget *m_back = nullptr;
};

#pragma once
// The vertical bar beside the detection player's view: filled from the bottom to the detection
// score (0 to 100; above 100 fills it, 0 or below draws no level), in the triggered colour once
// the detection has triggered, split by lines into segments of about 19 pixels. GUI thread.

#include <QWidget>

class LevelBar : public QWidget
{
    Q_OBJECT
public:
    explicit LevelBar(QWidget *parent = nullptr);

    int GetScore() const { return m_score; }
    bool IsTriggered() const { return m_triggered; }

    // Geometry of a bar of this height: the segment count, the lines' Y, the top of the level.
    static int SegmentCount(int height);
    static QList<int> LineYs(int height);
    static int LevelTop(int height, int score);

public slots:
    void SlotUpdateLevelBar(int Score, bool blTrigger);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_score = 0;
    bool m_triggered = false;
};

#pragma once
// The alert mark of a cell's indicator strip: blue while the cell's item has alert detection,
// red while the item alerts. It is visible exactly when detection is configured (detecting), the
// cell plays (view playing) and, when the cell asks for it (check player playing), its player
// plays too. While not paintable it keeps its place and visibility but draws nothing: the callers
// blink it that way. Every change of a visibility condition, and every change of Alerting, emits
// SigAlertingChanged. The picture comes from the application style sheet, selected by the
// properties Alerting and SmallSize. Transparent for the mouse. GUI thread only.

#include <QWidget>

class AlertIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Alerting READ IsAlerting WRITE SetAlerting NOTIFY SigAlertingChanged)
    Q_PROPERTY(bool SmallSize READ IsSmallSize WRITE SetSmallSize)
public:
    explicit AlertIndicator(QWidget *parent);

    // Fixed size of the small or the normal on-screen button; re-polishes.
    void SetSmallSize(bool small);
    bool IsSmallSize() const { return m_smallSize; }
    void SetPaintable(bool paintable);
    bool IsPaintable() const { return m_paintable; }
    void SetAlerting(bool alerting);
    bool IsAlerting() const { return m_alerting; }

    void SetStatus(bool detecting, bool viewPlaying, bool checkPlayerPlaying, bool playerPlaying);
    void SetAlertDetecting(bool detecting);
    void SetViewPlaying(bool playing);
    void SetCheckPlayerPlaying(bool check);
    void SetPlayerPlaying(bool playing);
    bool IsAlertDetecting() const { return m_detecting; }
    bool IsViewPlaying() const { return m_viewPlaying; }
    bool IsCheckPlayerPlaying() const { return m_checkPlayerPlaying; }
    bool IsPlayerPlaying() const { return m_playerPlaying; }

signals:
    void SigAlertingChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateShowHide();

    bool m_detecting = false;
    bool m_viewPlaying = false;
    bool m_checkPlayerPlaying = false;
    bool m_playerPlaying = false;
    bool m_paintable = true;
    bool m_alerting = false;
    bool m_smallSize = false;
};

#pragma once
// The info-bar reading of a preview cell's incoming bit rate. While measuring it reads the
// current player's bit rate every 180 ms ("<n> Kbps"); it starts at "0 KB/s" until the first
// reading. The refresh runs on a timer whose ticks tests may drive themselves (SlotUpdateBitrate).
// Transparent for the mouse. GUI thread only.

#include <QLabel>

class BorvBaseView;
class QTimer;

class BitrateIndicator : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 180;

    explicit BitrateIndicator(QWidget *parent);

    void SetBaseView(BorvBaseView *view) { m_view = view; }
    void StartBitrateMeasurement();
    void StopBitrateMeasurement();
    bool IsMeasuring() const;

public slots:
    void SlotUpdateBitrate();

private:
    QTimer *m_refresh = nullptr;
    BorvBaseView *m_view = nullptr;
};

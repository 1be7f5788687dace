#pragma once
// The compact speed control of the players that play recordings: a button showing the current
// rate ("1x", "2x", "-1/2x" ...) across the whole panel, with a small slower button over its left
// end and a faster button over its right end. It keeps the index of the chosen rate option (the
// player's rate level, 0 "1/8" to 10 "100", 3 normal) and announces every change made through
// the panel with SigValChanged; what a rate means for playback is its owner's business.
//
// Contract: UpdateCurIndex ignores an index outside 0..10; otherwise it stores the index, updates
// the display (the slower button is disabled at 0, the faster one at 10; the label reads "%1x",
// or "-%1x" while reversed) and emits SigValChanged unless silent, also when the index did not
// change. SetReverse only changes the label. SetPlusBtnEnabled/SetMinusBtnEnabled hold until the
// next display update applies the rule again. GUI thread only.

#include <QStringList>
#include <QWidget>

class BorvBaseButton;
class BorvButton;
class QAbstractButton;

class RatePanelWidget : public QWidget
{
    Q_OBJECT
public:
    enum BTN_TYPE : int
    {
        BTN_FASTER = 0,
        BTN_SLOWER = 1,
        BTN_RATE = 2,
    };
    static constexpr int kDefaultIndex = 3;

    // recordingPlayer: the rate button takes the recording player's own look ("RecPlayerRateBtn").
    RatePanelWidget(QWidget *parent, bool recordingPlayer);

    void UpdateCurIndex(int index, bool silent);
    void ResetIndexToDefault();
    void SetReverse(bool reverse);
    void SetPlusBtnEnabled(bool enabled);
    void SetMinusBtnEnabled(bool enabled);
    // The faster button (0), the slower one (1), any other value the rate button.
    QAbstractButton *GetBtn(int type) const;
    void UpdateBtnDisplay();

    int GetCurIndex() const { return m_curIndex; }
    bool IsReverse() const { return m_reverse; }
    QString GetRateText() const;
    static const QStringList &OptionLabels();

signals:
    void SigValChanged(int Index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BorvButton *m_rateBtn = nullptr;
    BorvBaseButton *m_fasterBtn = nullptr;
    BorvBaseButton *m_slowerBtn = nullptr;
    int m_curIndex = kDefaultIndex;
    bool m_reverse = false;
};

#pragma once
// The progress slider that floats over the lower edge of the recording player's video, with the
// time tip (a label over an arrow) that follows the pointer over it: the time under the pointer,
// or the slider's own while it is dragged (the arrow then without its dash line). Over a
// bookmark mark the hover list of the bookmarks opens instead (RecBookmarkController). The
// slider also carries the analytics item's detection intervals in their colours; every play
// starts with a plain slider (ResetDecorations). It lies across the layout panel, inside its
// border, centred on the bottom panel's upper edge (Place).
// GUI thread only.

#include <QObject>

class BorvProgressSlider;
class QLabel;
class QWidget;
class RecBookmarkController;

namespace Json {
class Value;
}

class RecProgressBar : public QObject
{
    Q_OBJECT
public:
    // The slider and the tip are made on `content`, over `layoutPanel` and `bottomPanel`.
    RecProgressBar(QWidget *content, QWidget *layoutPanel, QWidget *bottomPanel);

    void Build();
    BorvProgressSlider *GetSlider() const { return m_slider; }
    QLabel *GetTipLabel() const { return m_tipLabel; }
    QWidget *GetTipArrow() const { return m_tipArrow; }
    void Place();
    // The tip at the pointer while something plays and the pointer is over the slider, else
    // none.
    void UpdateTip(bool playing, RecBookmarkController *bookmarks);
    void HideTip();
    void ResetDecorations();
    // The analytics item's colours, then its detection intervals over an item of durMs.
    void UseAnalyticsColours();
    void DrawAnalyticsMarks(const Json::Value &data, qint64 durMs);

private:
    QWidget *m_content = nullptr;
    QWidget *m_layoutPanel = nullptr;
    QWidget *m_bottomPanel = nullptr;
    BorvProgressSlider *m_slider = nullptr;
    QLabel *m_tipLabel = nullptr;
    QWidget *m_tipArrow = nullptr;
};

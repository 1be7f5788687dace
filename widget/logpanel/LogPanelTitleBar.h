#pragma once
// The title bar of a side log panel: a title elided to the room left between a left and a right
// row of small widgets (the first widget of the right row stands rightmost), on the panel's
// default title style. It is the widget layer's own bar: a cell's info bar lives with the player
// cells above this layer, and the panel needs only its title and its two rows. GUI thread only.

#include <QWidget>

class QHBoxLayout;
class QLabel;

class LogPanelTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit LogPanelTitleBar(QWidget *parent);

    void SetTitle(QString title, QString tooltip);
    QString GetTitle() const { return m_title; }
    // Shows the stored title and tooltip, or clears both from the screen (they stay stored).
    void SetTitleVisible(bool visible);
    bool IsTitleVisible() const { return m_titleVisible; }
    // Position 0 adds to the left row, any other value to the right row.
    void AddToInfoBar(QWidget *widget, int position);
    void SetRightLayoutMargins(int left, int top, int right, int bottom);
    // The bar never follows the user's player colours; kept so callers read as for a cell's bar.
    void DisableStyleChange() {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateTitle();

    QString m_title;
    QString m_tooltip;
    bool m_titleVisible = true;
    QLabel *m_label = nullptr;
    QHBoxLayout *m_leftLayout = nullptr;
    QHBoxLayout *m_rightLayout = nullptr;
};

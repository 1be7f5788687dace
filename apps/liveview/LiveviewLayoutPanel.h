#pragma once
// The layout panel of the live view's control panel: the layout editor button, the layout box,
// the sequence and alert rows (a step selector and a pause button each, made the first time a
// layout of their kind shows or a getter asks, hidden until then), and the row of view buttons
// (information bar, video labels, e-map, fixed ratio, full screen).
//
// The window connects the buttons and the layout box itself and steers the rows; the panel
// relays the rows' selectors and pause buttons through its signals (made later, a row still
// reaches the same connections) and keeps the pause buttons' tooltips ("Pause", or "Start" while
// paused). GUI thread only.

#include "apps/liveview/LiveviewPanel.h"

class BorvEditableTreeComboBox;
class BorvStateImagePainter;
class BorvTreeComboBox;
class QAbstractButton;
class QPushButton;

class LiveviewLayoutPanel : public LiveviewPanel
{
    Q_OBJECT
public:
    explicit LiveviewLayoutPanel(QWidget *parent);

    QPushButton *EditorButton() const { return m_EditorBtn; }
    BorvEditableTreeComboBox *LayoutBox() const { return m_LayoutCmb; }
    QPushButton *ShowInfoButton() const { return m_ShowInfoBtn; }
    QPushButton *VideoLabelButton() const { return m_VideoLabelBtn; }
    QPushButton *EmapButton() const { return m_EmapBtn; }
    QPushButton *FixRatioButton() const { return m_FixRatioBtn; }
    QPushButton *FullScreenButton() const { return m_FullScreenBtn; }

    // The rows' parts, made by the first that asks.
    BorvTreeComboBox *SeqBox();
    QPushButton *SeqPlayButton();
    BorvTreeComboBox *AlertBox();
    QPushButton *AlertPauseButton();
    // The same, null while the row is not made.
    BorvTreeComboBox *SeqBoxIfMade() const { return m_SeqCmb; }
    QPushButton *SeqPlayButtonIfMade() const { return m_SeqPlayBtn; }
    BorvTreeComboBox *AlertBoxIfMade() const { return m_AlertCmb; }
    QPushButton *AlertPauseButtonIfMade() const { return m_AlertBtn; }
    // A pause button not made yet was never pressed.
    bool IsSeqPauseChecked() const;
    bool IsAlertPauseChecked() const;

    // Shows or hides a row (a row not made yet is a hidden one) and fits the panel to it.
    void SetRowVisible(bool alert, bool visible);
    // The rows' selectors and buttons; rows made later take this state when they are made.
    void SetRowsEnabled(bool enabled);
    // The information, e-map, ratio and full-screen buttons.
    void SetViewButtonsEnabled(bool enabled);
    void RetranslateUi();
    // Checks or unchecks a button, silently (`silent`) or not.
    static void SetChecked(QAbstractButton *button, bool checked, bool silent);

signals:
    void SigSeqStepActivated(int index);
    void SigSeqPlayClicked(bool paused);
    void SigAlertStepActivated(int index);
    void SigAlertPauseClicked(bool paused);
    void SigAlertPauseToggled(bool paused);

private:
    // Makes the (hidden) sequence or alert row unless it exists.
    void MakeRow(bool alert);
    // The width of the column's content: the panel's width inside the column's margins.
    static int ContentWidth();
    QWidget *MakeDivider() const;
    void StyleViewButton(QPushButton *button, const QString &icon) const;
    static void StylePlayButton(QPushButton *button);
    void SetTips();

    QWidget *m_Content = nullptr;
    // Paints the view buttons (StyleViewButton).
    BorvStateImagePainter *m_BtnPainter = nullptr;
    QPushButton *m_EditorBtn = nullptr;
    BorvEditableTreeComboBox *m_LayoutCmb = nullptr;
    QPushButton *m_ShowInfoBtn = nullptr;
    QPushButton *m_VideoLabelBtn = nullptr;
    QPushButton *m_EmapBtn = nullptr;
    QPushButton *m_FixRatioBtn = nullptr;
    QPushButton *m_FullScreenBtn = nullptr;
    QWidget *m_SeqRow = nullptr;
    BorvTreeComboBox *m_SeqCmb = nullptr;
    QPushButton *m_SeqPlayBtn = nullptr;
    QWidget *m_AlertRow = nullptr;
    BorvTreeComboBox *m_AlertCmb = nullptr;
    QPushButton *m_AlertBtn = nullptr;
    bool m_RowsEnabled = true;
};

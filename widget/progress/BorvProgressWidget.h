#pragma once
// A framed progress box: a message, a progress bar and, in its processing style, a percentage, a
// time-remaining line and a Stop button. Without a screen-mask priority it sits centred over its
// parent behind a transparent cover that blocks clicks on the parent while the box is shown (the
// cover is deleted with the box); with a priority it is registered above the full-screen mask.
// AUTO_UPDATE boxes step the bar by 10 every 500 ms (0 after 100) on their own timer;
// MANUAL_UPDATE boxes are fed percentages. The factories return the box unshown; the caller shows,
// feeds and deletes it. GUI thread only.

#include <QPointer>
#include <QWidget>

#include "widget/window/BorvWindowDefs.h"

class QLabel;
class QTimer;
class BorvProgressBar;
class BorvWhiteButton;

class BorvProgressWidget : public QWidget
{
    Q_OBJECT
public:
    enum UPDATE_METHOD
    {
        AUTO_UPDATE = 0,
        MANUAL_UPDATE = 1,
    };

    BorvProgressWidget(QWidget *parent, QString text, UPDATE_METHOD method, SCREEN_MASK_PRIORITY priority,
                       bool withStop);
    ~BorvProgressWidget() override;

    static BorvProgressWidget *Create(QWidget *parent, QString text, UPDATE_METHOD method);
    static BorvProgressWidget *ShowMask(QString text, UPDATE_METHOD method, SCREEN_MASK_PRIORITY priority);
    static BorvProgressWidget *ShowProcessing(QWidget *parent, QString text);

    void SetText(QString text);
    void AdjustTextWidth();
    QTimer *GetUpdateTimer();
    QWidget *GetModalWidget();
    BorvProgressBar *GetBar() const { return m_bar; }
    QLabel *GetPercentLabel() const { return m_percentLabel; }
    QLabel *GetTimeLeftLabel() const { return m_timeLeftLabel; }
    BorvWhiteButton *GetStopButton() const { return m_stopButton; }

signals:
    void SigStopClicked();

public slots:
    void SlotAutoUpdateProgress();
    void SlotUpdateProgress(int ProgressPercentage);
    // Boxes made without stop have no time-remaining line: the text is ignored.
    void SlotUpdateTmLeft(QString strTmLeft);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_updateMethod;
    SCREEN_MASK_PRIORITY m_priority;
    bool m_withStop;
    QLabel *m_msgLabel = nullptr;
    BorvProgressBar *m_bar = nullptr;
    QLabel *m_percentLabel = nullptr;
    QLabel *m_timeLeftLabel = nullptr;
    BorvWhiteButton *m_stopButton = nullptr;
    QTimer *m_updateTimer = nullptr;
    // Lives in the parent, so the box deletes it; the pointer guards a parent deleted first.
    QPointer<QWidget> m_modalWidget;
};

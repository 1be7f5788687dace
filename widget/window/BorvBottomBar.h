#pragma once
// The bar at the foot of every dialog window, wizard and many settings pages: standard buttons
// chosen by BOTTOM_BUTTON_ID on the left and on the right, a status line between them (a text
// longer than its room takes more lines), and a thin shadow strip along its top edge. Buttons are made on first request, with fixed captions
// from the string table and fixed colour variants; they live as long as the bar. The right row
// runs right to left: the first button added stands rightmost. GUI thread only.

#include <QHBoxLayout>
#include <QHash>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>

#include "widget/label/BorvStatusWidget.h"

class BorvBaseButton;

enum BOTTOM_BUTTON_ID : int
{
    BOTTOM_BTN_CANCEL = 0,
    BOTTOM_BTN_NEXT = 1,
    BOTTOM_BTN_PREVIOUS = 2,
    BOTTOM_BTN_FINISH = 3,
    BOTTOM_BTN_SAVE = 4,
    BOTTOM_BTN_CLOSE = 5,
    BOTTOM_BTN_BLANK = 6,
    BOTTOM_BTN_OPEN = 7,
    BOTTOM_BTN_OK = 8,
    BOTTOM_BTN_SEARCH = 9,
    BOTTOM_BTN_RESET = 10,
    BOTTOM_BTN_YES = 11,
    BOTTOM_BTN_NO = 12,
    BOTTOM_BTN_UPGRADE = 13,
    BOTTOM_BTN_SELECT = 14,
    BOTTOM_BTN_SUBMIT = 15,
    BOTTOM_BTN_APPLY = 16,
    BOTTOM_BTN_DOWNLOAD = 17,
    BOTTOM_BTN_COUNT = 18,
};

class BorvBottomBar : public QWidget
{
    Q_OBJECT
public:
    explicit BorvBottomBar(QWidget *parent = nullptr);

    // Made (hidden) on first request; null, logged, for an invalid id.
    BorvBaseButton *GetButton(BOTTOM_BUTTON_ID id);
    void AddLeft(BOTTOM_BUTTON_ID id);
    void AddRight(BOTTOM_BUTTON_ID id);
    void AddCustRight(QWidget *widget);
    // Takes every button out of both rows and hides it; the buttons can be added again.
    void ClearButtons();
    void ClearLayoutButtons(QLayout &layout);
    void SetLeftMargin(int margin);
    void HideTopShadow(bool hide);
    void RetranslateUi();
    void ReloadTexts();
    // The room left between the rows becomes the status text's maximum width.
    void UpdateStatusWidgetWidth();

    BorvStatusWidget *GetStatusWidget() const;
    QWidget *GetTopShadow();

public slots:
    void SlotShowWarning(const QString &strText, int DisplayMsec = 0);
    void SlotShowWarning(WIDGET_STATUS_ID Id, int DisplayMsec = 0);
    void SlotShowLoading(const QString &strText, int DisplayMsec = 0);
    void SlotShowSuccess(const QString &strText, int DisplayMsec = 0);
    void SlotClearStatus(int WaitMsec = 0);
    void SlotShowStatus(WIDGET_STATUS_ID Id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool IsValid(int id);
    void Place(QBoxLayout &row, QWidget *widget);

    QWidget m_topShadow;
    QVBoxLayout m_mainLayout;
    QHBoxLayout m_row;
    QHBoxLayout *m_statusLayout = nullptr;
    BorvStatusWidget *m_status = nullptr;
    QHBoxLayout m_leftButtons;
    QHBoxLayout m_rightButtons;
    QList<BorvBaseButton *> m_buttons;
    QHash<int, QString> m_texts;
};

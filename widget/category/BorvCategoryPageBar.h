#pragma once
// The paging bar under a list: first, previous, next and last buttons around the page label
// ("2/5"), the total label ("120 item(s)") and a refresh button. It loads nothing: it holds the
// paging state, shows it, and reports accepted clicks by SigPageBtnClicked after it has moved
// its current page; the app loads that page and reports the total back (UpdatePageCount).
// Labels and button states change only in Update(). GUI thread only.

#include <QWidget>

#include "strings/StrTable.h"

class BorvBaseButton;
class QLabel;

enum PAGEBAR_BUTTON : int
{
    PAGEBAR_BTN_FIRST = 0,
    PAGEBAR_BTN_PREV = 1,
    PAGEBAR_BTN_NEXT = 2,
    PAGEBAR_BTN_LAST = 3,
    PAGEBAR_BTN_REFRESH = 4,
};

class BorvCategoryPageBar : public QWidget
{
    Q_OBJECT
public:
    explicit BorvCategoryPageBar(QWidget *parent);

    void SetPageSize(int size) { m_pageSize = size; }
    // 0-based; no refresh.
    void SetCurrentPage(int page) { m_currentPage = page; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetPageCount() const { return m_pageCount; }
    // Page count from the total, the current page clamped to it, then Update().
    void UpdatePageCount(int total);
    int GetTotalCount() const { return m_total; }
    void Update();
    void SetLeftPartVisible(bool visible);
    void SetButtonToolTip();
    void RetranslateUi();

    BorvBaseButton *GetButton(PAGEBAR_BUTTON button) const;
    QLabel *GetPageLabel() const { return m_pageLabel; }
    QLabel *GetTotalLabel() const { return m_totalLabel; }
    QWidget *GetLeftPart() const { return m_leftPart; }

signals:
    void SigPageBtnClicked(PAGEBAR_BUTTON Button);

public slots:
    void SlotPageBtnClicked(bool blToggled);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Fills the two labels; a subclass may show other texts (or none).
    virtual void UpdateTableText(int page, int pageCount, int total);

private:
    BorvBaseButton *m_firstBtn;
    BorvBaseButton *m_prevBtn;
    QLabel *m_pageLabel;
    BorvBaseButton *m_nextBtn;
    BorvBaseButton *m_lastBtn;
    QLabel *m_totalLabel;
    BorvBaseButton *m_refreshBtn;
    QWidget *m_leftPart;
    QWidget *m_rightPart;
    int m_pageSize = 0;
    int m_total = 0;
    int m_currentPage = 0;
    int m_pageCount = 0;
};

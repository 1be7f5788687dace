#pragma once
// The tutorial window's bottom row: previous, the page counter "n/total", next and, on the last
// page only, OK (in place of the counter and next). Previous is disabled on page 1. Pages are
// counted from 1. GUI thread only.

#include <QWidget>

class BorvBlueButton;
class BorvFlatButton;
class QLabel;

class TutorialNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit TutorialNavigator(QWidget *parent);
    ~TutorialNavigator() override;

    void SetTotalCount(int count);
    void SetCurPage(int page);
    int GetTotalCount() const { return m_total; }
    int GetCurPage() const { return m_current; }

    BorvFlatButton *GetPrevButton() const { return m_prev; }
    BorvFlatButton *GetNextButton() const { return m_next; }
    QLabel *GetPageLabel() const { return m_page; }
    BorvBlueButton *GetOkButton() const { return m_ok; }

signals:
    void SigPrev(int Page);
    void SigNext(int Page);
    void SigOk();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_total = 0;
    int m_current = 1;
    BorvFlatButton *m_prev = nullptr;
    QLabel *m_page = nullptr;
    BorvFlatButton *m_next = nullptr;
    BorvBlueButton *m_ok = nullptr;
};

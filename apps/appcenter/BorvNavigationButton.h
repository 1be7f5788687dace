#pragma once
// Back and forward buttons over a history of page entries (any QVariant). EnterNewPage records
// a new current entry (ignored while a back or forward step is being reported and for the
// current entry itself) and empties the forward list; a back or forward step moves the current
// entry to the other list, takes the newest entry of its own list and reports it with
// SigBackwardClicked or SigForwardClicked. A button is enabled exactly while its list holds an
// entry (after EnterNewPage and the steps; ClearHistory leaves the buttons as they are).
// No limit on the entries. GUI thread.

#include <QList>
#include <QVariant>
#include <QWidget>

class QToolButton;

class BorvNavigationButton : public QWidget
{
    Q_OBJECT
public:
    explicit BorvNavigationButton(QWidget *parent = nullptr);

    void EnterNewPage(const QVariant &entry);
    void ClearHistory();
    void UpdateBtnStatus();

    QVariant GetCurrent() const { return m_current; }
    const QList<QVariant> &GetBackList() const { return m_back; }
    const QList<QVariant> &GetForwardList() const { return m_forward; }
    QToolButton *GetBackButton() const { return m_backBtn; }
    QToolButton *GetForwardButton() const { return m_forwardBtn; }

signals:
    void SigForwardClicked(const QVariant &Hint);
    void SigBackwardClicked(const QVariant &Hint);

public slots:
    void SlotHistoryForward();
    void SlotHistoryBackward();

private:
    bool m_navigating = false;
    QVariant m_current;
    QList<QVariant> m_forward;
    QList<QVariant> m_back;
    QToolButton *m_backBtn = nullptr;
    QToolButton *m_forwardBtn = nullptr;
};

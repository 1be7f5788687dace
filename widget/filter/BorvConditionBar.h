#pragma once
// The row above a filtered list: the number of results, one chip per active filter condition
// and a clear button. Closing a chip removes its condition; the clear button removes them all
// and hides the bar. Chips that would run into the clear button are shortened, newest first;
// once the row is full, further chips are added hidden until the bar is cleared. The room is
// measured from the activated layout and the chips' size hints, never by running the event loop
// in the middle of an add. GUI thread only.

#include <QStringList>
#include <QWidget>

class BorvConditionButton;
class QHBoxLayout;
class QLabel;
class QPushButton;

class BorvConditionBar : public QWidget
{
    Q_OBJECT
public:
    explicit BorvConditionBar(QWidget *parent = nullptr);

    void AddConditionButton(BorvConditionButton *pAddingButton);
    // Fewer than two values make a one-value chip; closable false makes a root chip.
    BorvConditionButton *AddConditionButton(const QString &key, const QStringList &values,
                                            const bool &closable);
    void RemoveConditionButton(BorvConditionButton *pRemovingButton);
    void ClearConditionButtons();
    // Clears the chips and the summary; the bar stays shown.
    void Reset();
    int GetConditionButtonCount() const;
    bool IsEmpty() const;
    bool IsOverflowed() const { return m_overflowed; }
    void SetResultNumber(int number);
    int GetResultNumber() const { return m_resultNumber; }
    void RetranslateUi();
    QList<BorvConditionButton *> GetConditionButtons() const;
    QLabel *GetSummaryLabel() const { return m_summary; }
    QPushButton *GetClearButton() const { return m_clearButton; }

signals:
    void SigConditionBarClosed();
    void SigButtonChanged();
    void SigButtonClosed(BorvConditionButton *pClosedButton);

public slots:
    void OnCloseButtonPressed();
    void OnConditionButtonClosed(BorvConditionButton *pButton);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool IsBarOverflowed(BorvConditionButton *button);
    void HandleOverflow(BorvConditionButton *button);

    QLabel *m_summary = nullptr;
    int m_resultNumber = 0;
    QHBoxLayout *m_chipLayout = nullptr;
    bool m_overflowed = false;
    QPushButton *m_clearButton = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
};

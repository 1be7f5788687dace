#pragma once
// Stand-in: a tab of the Transactions window whose page is not in this version (the history
// until the transaction history page lands, the archive settings and the advanced settings
// until theirs do). It says so in words and loads nothing. GUI thread only.

#include <QWidget>

class QLabel;

class TransStandInPage : public QWidget
{
    Q_OBJECT
public:
    explicit TransStandInPage(QWidget *parent);

    QString GetText() const;

private:
    QLabel *m_text = nullptr;
};

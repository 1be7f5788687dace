#pragma once
// A section caption between groups of left tabs: a grey bold label over a thin line. An id of -1
// means no text. GUI thread only.

#include <QWidget>

#include "strings/StrTable.h"

class QLabel;

class BorvTabSplit : public QWidget
{
    Q_OBJECT
public:
    BorvTabSplit(QWidget *parent, StrTable::StringID textId);

    void RetranslateUi();
    QLabel *GetLabel() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    int m_textId = -1;
};

#pragma once
// A dialog window offering a list of choices, each with an optional hint behind an info icon,
// that reports the chosen index: OK closes the window and then emits SigOptionChosen with the
// checked choice (-1 when there are none); Cancel and the header's close button close it without
// an answer. The first choice starts checked. The caller owns the window (it is not deleted on
// close). GUI thread only.

#include <QList>
#include <QPair>
#include <QString>

#include "widget/window/BorvWindow.h"

class QButtonGroup;

class BorvRadioOptionWindow : public BorvWindow
{
    Q_OBJECT
public:
    BorvRadioOptionWindow(QString title, QString description, QList<QPair<QString, QString>> options);

    QButtonGroup *GetButtonGroup() const { return m_group; }
    QWidget *GetContainer() const { return m_container; }

signals:
    void SigOptionChosen(int Index);

public slots:
    void SlotOk();

private:
    void InitUi();
    void InitSignal();

    QString m_title;
    QString m_description;
    QList<QPair<QString, QString>> m_options;
    QWidget *m_container = nullptr;
    QButtonGroup *m_group = nullptr;
};

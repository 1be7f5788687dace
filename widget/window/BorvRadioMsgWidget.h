#pragma once
// A dialog window with a message and radio choices whose OK and Cancel call slots of the caller
// (asking, when tasks are removed, whether their archived files go too). The caller keeps the
// window, shows it with a default choice set by SetCheckedIndex, and closes it from its slots:
// the buttons do not close it. Not delete-on-close. GUI thread only.

#include <QList>
#include <QStringList>
#include <QVariant>

#include "widget/window/BorvWindow.h"

class QRadioButton;

class BorvRadioMsgWidget : public BorvWindow
{
    Q_OBJECT
public:
    // okSlot and cancelSlot are SLOT() signatures of receiver; the window's close button and
    // Cancel call cancelSlot, OK calls okSlot. extra, when given, goes below the choices.
    static BorvRadioMsgWidget *CreateRadioMsgBox(const QString &title, const QString &text,
                                                 const QStringList &options, QObject *receiver,
                                                 const char *okSlot, const char *cancelSlot, QWidget *extra);

    // The first checked choice, -1 when none is.
    int CheckedIndex() const;
    // An index outside the choices does nothing.
    void SetCheckedIndex(int index);
    void SetCustomData(const QVariant &data);
    QVariant CustomData() const;

private:
    BorvRadioMsgWidget() = default;

    QVariant m_customData;
    QList<QRadioButton *> m_radios;
};

#pragma once
// The timeline's recording-mode filter: a menu field with one checkable entry per recording mode
// (continuous 1, advanced continuous 10, motion 2, manual 5, edge storage 8, action rule 9,
// customize 3 and 4), all checked at first, with its "All Modes" entry and no "None" entry; at
// least one mode stays checked. Its ids are the modes. The entries are as wide as the widest
// name needs; they are made with the menu, when it first opens. GUI thread only.

#include <QList>
#include <QPair>

#include "widget/menu/BorvMenuField.h"

class FilterRecModeField : public BorvMenuField
{
    Q_OBJECT
public:
    explicit FilterRecModeField(QWidget *parent = nullptr);

    // The modes in menu order, with their texts.
    static const QList<QPair<int, StrTable::StringID>> &Modes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void OnMenuMade() override;

private:
    void InitAction();
    // Every entry takes the skin's width, or more when a text needs it (measured in the
    // current language each time the menu opens), so that no mode's name is cut.
    void FitEntryWidths();
};

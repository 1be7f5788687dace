#pragma once
// The recording modes a smart search looks at: a menu field of the seven recording modes
// (Advanced Continuous, Motion Detection, Manual, Edge Storage, Action Rule, Customize 1 and 2),
// all checked at first, of which at least one stays checked. Entries are keyed by their REC_MODE
// value. GUI thread only.

#include <QList>
#include <QPair>

#include "strings/StrTable.h"
#include "widget/menu/BorvMenuField.h"

class SSRecModeField : public BorvMenuField
{
    Q_OBJECT
public:
    static constexpr int kEntryWidth = 264;

    explicit SSRecModeField(QWidget *parent = nullptr);

    // (REC_MODE value, text id) in menu order; built once.
    static const QList<QPair<int, StrTable::StringID>> &GetModeList();

private:
    void InitAction();
};

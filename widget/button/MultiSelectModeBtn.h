#pragma once
// A check entry of BorvMultiSelectMenu: a checkable menu action for one mode value, showing the
// translation of its string id (or a fixed text for a negative id) with prefix and suffix.

#include "widget/menu/BorvAction.h"

class MultiSelectModeBtn : public BorvAction
{
    Q_OBJECT
public:
    MultiSelectModeBtn(QWidget *parent, int mode, StrTable::StringID id);

    int GetMode() const { return m_mode; }
    QString GetModeStr() const { return GetText(); }

private:
    int m_mode;
};

#pragma once
// The timeline's event filter: a menu field of two exclusive choices, "Show All Clips" (0, chosen
// at first) and "Show Events Only" (1), without "All" or "None" entries. Clicking an entry
// chooses it alone; clicking the chosen one keeps it. The entries are made with the menu, when it
// first opens. GUI thread only.

#include "widget/menu/BorvMenuField.h"

class FilterRecEAField : public BorvMenuField
{
    Q_OBJECT
public:
    enum FILTER_TYPE : int
    {
        FILTER_ALL_CLIPS = 0,
        FILTER_EVENTS_ONLY = 1,
    };

    explicit FilterRecEAField(QWidget *parent = nullptr);

protected:
    void OnMenuMade() override;

private:
    void InitAction();
    void Choose(int type);
};

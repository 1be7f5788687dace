#pragma once
// An editor window whose pages are grouped so that several pages share one set of values.

class QWidget;
class BorvRevertable;

class BorvGroupable
{
public:
    virtual ~BorvGroupable() {}
    // Whether the two pages belong to the same group.
    virtual bool IsSameGroup(QWidget *first, QWidget *second) = 0;
    // The revertable covering the group of the page; null when there is none.
    virtual BorvRevertable *GetGroupRevertable(QWidget *page) = 0;
};

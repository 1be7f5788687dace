#pragma once
// A search box that floats at the top right corner of a tab area: an optional device-filter
// toggle and a filter text box, 200 x 28. The toggle's state and the typed text are forwarded
// as SigToggleFilterDev and SigTextChanged. It keeps its place when its parent is resized.

#include "widget/mixin/BorvFloatable.h"

class BorvDevFilterButton;
class BorvFilterTextBar;

class BorvTabFilterTextBar : public BorvFloatable
{
    Q_OBJECT
public:
    BorvTabFilterTextBar(QWidget *parent, bool showFilterButton);

    void Reposition() override;
    BorvDevFilterButton *GetFilterButton() const { return m_filterButton; }
    BorvFilterTextBar *GetTextBar() const { return m_textBar; }

signals:
    void SigToggleFilterDev(bool blChecked);
    void SigTextChanged(QString text);

private:
    BorvDevFilterButton *m_filterButton = nullptr;
    BorvFilterTextBar *m_textBar = nullptr;
};

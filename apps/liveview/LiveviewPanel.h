#pragma once
// A section of the live view's control panel: a BorvPanel whose content is one column with the
// live view's panel margins and spacing. A subclass fills the column and calls Finish: the panel
// starts collapsed, with the slide, or (lazy) without it and with its widgets made by
// MakeWidgets when it first expands (after the panel's own handling of the toggle, whose slide
// then takes the full height), or when a getter of the subclass asks. GUI thread only.

#include "widget/panel/BorvPanel.h"

class QVBoxLayout;

class LiveviewPanel : public BorvPanel
{
    Q_OBJECT
public:
    explicit LiveviewPanel(QWidget *parent);

protected:
    QWidget *Content() const { return m_Content; }
    QVBoxLayout *Column() const { return m_Column; }
    void Finish(bool lazy);
    // Makes the widgets of a lazy panel unless they exist.
    virtual void MakeWidgets() {}
    // Shows the widgets made inside a shown panel (new children would otherwise wait hidden for a
    // show) and fits the panel to them.
    void ShowMade(std::initializer_list<QWidget *> widgets);
    static int SkinInt(int module, int key);

private:
    QWidget *m_Content = nullptr;
    QVBoxLayout *m_Column = nullptr;
};

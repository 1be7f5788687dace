#pragma once
// A wizard whose apply page sends the settings to the server while the wizard stays open: that
// page shows Previous, Cancel and Apply (Apply checks the page as Finish does and runs DoFinish);
// the pages after it are stored with Save (SigSave, the derived wizard decides what is saved)
// and the last page is left with Close, without Previous. The apply-page test goes first, so an
// apply page that is also first or last still shows Previous, Cancel and Apply. Going back from
// the page after the apply page offers Apply again. GUI thread only.

#include "widget/window/BorvWizard.h"

class BorvApplyWizard : public BorvWizard
{
    Q_OBJECT
public:
    BorvApplyWizard();

    // Whether the page on top of the visited history is the apply page.
    bool IsCurApplyPage() const;
    int GetApplyPageId() const { return m_applyPageId; }

signals:
    void SigSave();

public slots:
    void SlotApply();
    // Called once by the derived wizard, before it is shown.
    void SlotSetApplyPageId(int ApplyPageId);

protected:
    void UpdateButtonArray() override;

private:
    int m_applyPageId = -1;
};

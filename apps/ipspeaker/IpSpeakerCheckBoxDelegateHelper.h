#pragma once
// The kit's check-box cell helper with one rule more for the speaker tables: it can be told
// that a click never unchecks a box (a click on a checked box then changes nothing and says
// nothing; an unchecked one is checked as usual). Disabled cells never toggle. GUI thread only.

#include "widget/itemview/BorvCheckBoxDelegateHelper.h"

class IpSpeakerCheckBoxDelegateHelper : public BorvCheckBoxDelegateHelper
{
    Q_OBJECT
public:
    void SetDisabledUncheckedByClicked(bool on) { m_noUncheckByClick = on; }
    bool IsDisabledUncheckedByClicked() const { return m_noUncheckByClick; }

    void ToggleMessage(QAbstractItemModel *model, const QModelIndex &index) override;

private:
    bool m_noUncheckByClick = false;
};

#pragma once
// The note above a list whose load was cut or refused (ListReplyCut): "The server listed 25,000
// items; the first 20,000 are shown." or that none is shown; hidden while the list is whole. One
// note for every list that can meet the client's bound. GUI thread only.

#include "webapi/ListReplyCut.h"
#include "widget/label/BorvNoteLabel.h"

class ListCutNote : public BorvNoteLabel
{
    Q_OBJECT
public:
    explicit ListCutNote(QWidget *parent);

    // Says what the last load left out, shown of the list being shown; hides when it is whole.
    void Show(const ListReplyCut &cut, int shown);
    const ListReplyCut &GetCut() const { return m_cut; }

private:
    ListReplyCut m_cut;
};

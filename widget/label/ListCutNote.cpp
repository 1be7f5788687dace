#include "widget/label/ListCutNote.h"

ListCutNote::ListCutNote(QWidget *parent) : BorvNoteLabel(parent, QString())
{
    setObjectName(QStringLiteral("listCutNote"));
    // Narrow panels (the PTZ preset list) wrap it rather than cut it off.
    setWordWrap(true);
    hide();
}

void ListCutNote::Show(const ListReplyCut &cut, int shown)
{
    m_cut = cut;
    setText(cut.Note(shown));
    setVisible(!cut.IsWhole());
}

#pragma once
// The window that adds or edits the comment of one recording: "Add Description" for an empty
// comment, else "Edit Description". Save emits the plain text and closes; leaving an edited
// comment unsaved asks first. Deleted when closed. GUI thread only.

#include "widget/window/BorvWindow.h"

class BorvElideLabel;
class BorvTextEdit;

class CommentEditWindow : public BorvWindow
{
    Q_OBJECT
public:
    CommentEditWindow(QWidget *parent, const QString &comment);

    BorvTextEdit *GetTextEdit() const { return m_text; }
    bool IsAddMode() const { return m_addMode; }

signals:
    void SigSave(QString strComment);

public slots:
    void SlotClose();

private:
    BorvElideLabel *m_caption = nullptr;
    BorvTextEdit *m_text = nullptr;
    bool m_addMode = false;
};

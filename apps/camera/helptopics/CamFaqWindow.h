#pragma once
// The camera help-topics window: a line that links to the knowledge base, then the four topics
// (new cameras, connectivity, image quality, recording) with their questions, each opening its
// article in the system's browser. It sends no requests; its content is fixed and its addresses
// are client settings (CamFaqSettings). Deleted when closed; the camera list shows it modal.
// GUI thread only.

#include "strings/StrTable.h"
#include "widget/window/BorvWindow.h"

class BorvElideLabel;
class CamFaqListWidget;

class CamFaqWindow : public BorvWindow
{
    Q_OBJECT
public:
    CamFaqWindow();
    ~CamFaqWindow() override;

    // The window's title and the camera list's button.
    static QString Title() { return StrTable::LoadStr(StrTable::vtry_common_faq); }

    BorvElideLabel *GetDescLabel() const { return m_desc; }
    CamFaqListWidget *GetListWidget() const { return m_list; }

private:
    void InitUi();
    void InitContent();

    BorvElideLabel *m_desc = nullptr;
    CamFaqListWidget *m_list = nullptr;
};

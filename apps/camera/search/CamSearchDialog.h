#pragma once
// The camera search dialog of the device page: a dialog window around the search result tabs.
// Every showing starts a search; Search runs a new one and is disabled while one runs
// ("Searching..." in the bottom bar); OK is enabled while the current table has a selected row.
// OK or a double click picks the row: a camera from the ONVIF tab, or one the server supports
// natively, at once; any other after the user agreed to add it as a generic model. The dialog
// closes itself and then emits SigCameraSelected. Deleted when closed. GUI thread only.

#include "player/camera/CamSearchData.h"
#include "widget/window/BorvWindow.h"

class BorvCamSearchTab;

class CamSearchDialog : public BorvWindow
{
    Q_OBJECT
public:
    CamSearchDialog();

    BorvCamSearchTab *GetSearchTab() const { return m_tab; }

signals:
    void SigCameraSelected(CamSearchData CamData);

public slots:
    void SlotUpdateOkButton();
    void SlotStartSearch();
    void SlotFinishSearch();
    void OnCameraSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ComfirmCameraSelect();
    void InitPage();
    void InitButton();
    void InitSignal();

    BorvCamSearchTab *m_tab = nullptr;
};

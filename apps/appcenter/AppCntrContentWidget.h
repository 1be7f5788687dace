#pragma once
// An add-on's page: its large icon, name, version and status line, a yellow "Update" button while
// a new version is offered, the status button with its other operations, and the description
// with its links, below them across the page. It owns no data: it reads the window's record of
// the add-on set with SetItemStatus (an add-on the map lacks gets a default record) on every
// SlotUpdateAppStatus, and turns every press into SigTriggerOp(add-on, operation). The add-on's
// screenshots (ImagePreviewWidget) are fetched when the page shows another add-on or its record
// names other screenshots, not at every status update. A page wider
// than 912 px with screenshots shows icon, name, status and buttons in a left column with the
// screenshots beside them and the name at 16 px; any other page puts name, status and buttons
// beside the icon, the name at 20 px, and the screenshots below. The arrangement is made again
// only when it changes. GUI thread.

#include <QMap>
#include <QStringList>
#include <QWidget>

#include "apps/appcenter/AppCntrItemStatus.h"
#include "widget/mixin/BorvHelpIndexable.h"

class BorvAppStatusButton;
class BorvElideLabel;
class BorvScrollArea;
class BorvWrapLabel;
class BorvYellowButton;
class ImagePreviewWidget;
class QGridLayout;
class QLabel;
class QVBoxLayout;

class AppCntrContentWidget : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    AppCntrContentWidget(QWidget *parent, QMap<APPLICATION, AppCntrItemStatus> &statusMap);

    void RetranslateUi();
    void SetItemStatus(APPLICATION app);
    void UpdateContentLayout();
    QString GetHelpIndex() override;
    // Whether a page of this width shows its screenshots beside the icon (wide) or below it.
    static bool IsWide(int width, bool screenshots);
    bool IsWideArranged() const { return m_wide; }

    APPLICATION GetApp() const { return m_app; }
    QLabel *GetIconLabel() const { return m_icon; }
    BorvWrapLabel *GetNameLabel() const { return m_name; }
    BorvWrapLabel *GetVersionLabel() const { return m_version; }
    BorvWrapLabel *GetStatusLabel() const { return m_status; }
    BorvWrapLabel *GetDescTitle() const { return m_descTitle; }
    BorvElideLabel *GetDescLabel() const { return m_desc; }
    BorvYellowButton *GetUpdateButton() const { return m_update; }
    BorvAppStatusButton *GetStatusButton() const { return m_statusBtn; }
    ImagePreviewWidget *GetPreview() const { return m_preview; }

signals:
    void SigTriggerOp(APPLICATION App, APPLICATION_OPERATION Op);

public slots:
    void SlotUpdateAppStatus();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();

    QMap<APPLICATION, AppCntrItemStatus> &m_statusMap;
    APPLICATION m_app = APPLICATION_NONE;
    // The add-on and the screenshots the preview holds.
    APPLICATION m_shotsApp = APPLICATION_NONE;
    QStringList m_shots;
    bool m_arranged = false;
    bool m_wide = false;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QGridLayout *m_outer = nullptr;
    QGridLayout *m_inner = nullptr;
    QLabel *m_icon = nullptr;
    QWidget *m_info = nullptr;
    QVBoxLayout *m_infoBox = nullptr;
    BorvWrapLabel *m_name = nullptr;
    BorvWrapLabel *m_version = nullptr;
    BorvWrapLabel *m_status = nullptr;
    BorvYellowButton *m_update = nullptr;
    BorvAppStatusButton *m_statusBtn = nullptr;
    BorvWrapLabel *m_descTitle = nullptr;
    BorvElideLabel *m_desc = nullptr;
    ImagePreviewWidget *m_preview = nullptr;
};

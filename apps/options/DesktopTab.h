#pragma once
// The desktop tab of the personal options: a custom text and background colour and a custom
// wallpaper (picked in the wallpaper chooser) with its position. Every change is shown on the
// desktop at once through AppSignaler, before anything is saved; the options window saves
// GetDesktopParam through UserSettingMgr::UpdateDesktop. A group whose box is unchecked keeps the
// stored values and neither announces nor dirties anything.
//
// Contract: Revert puts the boxes, colours and position back (their own change signals keep the
// desktop in step) and, when another wallpaper was picked, shows the stored one again; the
// thumbnail keeps the picked image. The chooser is made on the first "Select Image" and kept,
// and hands its pick back through a queued connection, after it has closed. GUI thread only.

#include <QPointer>
#include <QWidget>

#include "desktop/UserSettingParams.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvCheckBox;
class BorvColorField;
class BorvComboBox;
class BorvElideLabel;
class CustWallpaperWin;
class ThumbnailWidget;

class DesktopTab : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit DesktopTab(QWidget *parent);
    ~DesktopTab() override;

    void RetranslateUi();
    void ApplyUserSetting();
    DesktopParam GetDesktopParam() const;
    bool IsLegal();
    bool CheckWallpaperPathValid() const;

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    // For tests and screenshots.
    BorvCheckBox *GetCustColorBox() const { return m_custColor; }
    BorvColorField *GetFontColorField() const { return m_fontColor; }
    BorvColorField *GetBgColorField() const { return m_bgColor; }
    BorvCheckBox *GetCustWallpaperBox() const { return m_custWallpaper; }
    ThumbnailWidget *GetThumbnail() const { return m_thumbnail; }
    BorvButton *GetSelectButton() const { return m_select; }
    BorvComboBox *GetPositionBox() const { return m_position; }
    CustWallpaperWin *GetChooser() const;

public slots:
    void SlotCheckCustColor(bool blToggled);
    void SlotCheckCustWallpaper(bool blToggled);
    void SlotChangeFontColor(const QString &strColor);
    void SlotChangeBgColor(const QString &strColor);
    void SlotChangeWallpaperPos(QString strPos);
    void SlotOpenCustWallpaperWin();
    void SlotSetWallpaper(const QPixmap &Pixmap, QString strType, QString strPath);

private:
    void InitUi();
    void RegSignal();
    QString CurrentPosKey() const;

    BorvCheckBox *m_custColor = nullptr;
    BorvElideLabel *m_fontColorLabel = nullptr;
    BorvColorField *m_fontColor = nullptr;
    BorvElideLabel *m_bgColorLabel = nullptr;
    BorvColorField *m_bgColor = nullptr;
    BorvCheckBox *m_custWallpaper = nullptr;
    ThumbnailWidget *m_thumbnail = nullptr;
    BorvButton *m_select = nullptr;
    BorvComboBox *m_position = nullptr;
    QPointer<CustWallpaperWin> m_chooser;
};

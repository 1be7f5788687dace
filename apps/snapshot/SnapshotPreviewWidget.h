#pragma once
// The small picture shown over a player's video right after the user took a snapshot. It stores
// the snapshot on the host at once ("Save"), shows it in a 1-pixel border with a close button
// and a bar of three buttons (download, edit, delete) while the pointer is over it, asks
// whether to download the picture when the host did not keep it, and hides itself after the
// time of the user's preferences.
//
// Contract: the on-screen display makes it (BorvSnapshotPreview::Make, installed by the app
// registrar), names the camera and the server, hands it the picture with SetContent, shows and
// places it; SigCloseClicked asks the display to hide and delete it. Each SetContent starts a
// new save: the buttons are updated before the save, so edit and delete of an earlier saved
// snapshot stay shown but disabled until the new reply. Only the reply of the latest save
// counts (a reply of a superseded save is dropped, so the buttons never act on another
// snapshot than the one shown). Edit and delete are shown once the host kept the snapshot with
// a valid id; download follows the download privilege alone. A delete before the save reply
// only closes. While the download question is open the auto-hide timer is paused; either answer
// resumes it with the time that was left. A picture the host did not keep is downloaded from
// the picture itself (as Base64 JPEG image data). GUI thread only; replies come back through
// guarded callbacks.

#include <QImage>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>

#include "player/osd/BorvSnapshotPreview.h"

class BorvAppWindow;
class BorvButtonBar;
class BorvIconButton;
class Destructible;
class QLabel;
class QTimer;
namespace Json {
class Value;
}

class SnapshotPreviewWidget : public BorvSnapshotPreview
{
    Q_OBJECT
public:
    // Milliseconds since 1970 UTC; tests replace it.
    using Clock = std::function<qint64()>;

    explicit SnapshotPreviewWidget(QWidget *parent);
    ~SnapshotPreviewWidget() override;

    // An empty clock restores the system clock.
    static void SetClock(Clock clock);

    void SetCamName(const QString &name) override { m_camName = name; }
    QString GetCamName() const override { return m_camName; }
    void SetCrvId(int crvId) override { m_crvId = crvId; }
    // time: the video time of the frame (UTC seconds); 0 or less when there is none.
    void SetContent(const QImage &image, int time) override;

    // What the preview knows, for the tests and the gallery.
    bool IsSaved() const { return m_saved; }
    int GetSnapshotId() const { return m_snapshotId; }
    qint64 GetCreatedTime() const { return m_createdTm; }
    qint64 GetSaveTime() const { return m_saveTm; }
    int GetByteSize() const { return m_byteSize; }
    int GetRemainingTime() const { return m_remainingMs; }
    QString GetIconSizeTag() const { return m_iconTag; }
    int GetButtonSize() const { return m_btnSize; }
    QTimer *GetTimer() const { return m_timer; }
    QLabel *GetPictureLabel() const { return m_pictureLabel; }
    BorvIconButton *GetCloseButton() const { return m_closeBtn; }
    BorvButtonBar *GetButtonBar() const { return m_buttonBar; }
    BorvIconButton *GetDownloadButton() const { return m_downloadBtn; }
    BorvIconButton *GetEditButton() const { return m_editBtn; }
    BorvIconButton *GetDeleteButton() const { return m_deleteBtn; }
    BorvAppWindow *GetEditor() const { return m_editor.data(); }
    // The download file name as SlotDownload makes it.
    QString GetDownloadFileName() const;

    void RetranslateUi();

    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void DeleteCallback(bool success, const Json::Value &data, const Json::Value &params,
                        QSharedPointer<Destructible> owner);

public slots:
    void SlotDownload();
    void SlotEdit();
    void SlotDelete();
    void SlotUpdate(bool blDelete);
    void SlotRestartTimer();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitWidget();
    void ScaleOutputImage();
    void RelayoutButtons();
    void DetermineBtnSize();
    void UpdateButtonsEnabled(bool enable);
    void StartTimer(int ms);
    void PauseTimer();
    void SaveSnapshotWebAPI();
    void ShowDownloadMsgBox();
    QByteArray EncodeJpeg() const;

    bool m_saved = false;
    int m_snapshotId = -1;
    qint64 m_createdTm = 0;
    qint64 m_saveTm = 0;
    int m_byteSize = 0;
    int m_crvId = 0;
    int m_remainingMs = 0;
    int m_saveSeq = 0;  // the latest save; older replies are dropped
    QTimer *m_timer = nullptr;
    QString m_camName;
    QImage m_image;
    QPointer<BorvAppWindow> m_editor;
    QString m_iconTag = QStringLiteral("B");
    QString m_styledTag;  // the tag the buttons' style sheets were made for
    int m_btnSize = 24;
    QLabel *m_pictureLabel = nullptr;
    BorvIconButton *m_closeBtn = nullptr;
    BorvButtonBar *m_buttonBar = nullptr;
    BorvIconButton *m_downloadBtn = nullptr;
    BorvIconButton *m_editBtn = nullptr;
    BorvIconButton *m_deleteBtn = nullptr;
};

#pragma once
// The chooser's "My Images" page: uploads a local image file as the user's wallpaper and hands
// it back at once (type "history", the server's stored path, the picture read from the local
// file), lists the images the user uploaded before (on the page's first show, after a clear and
// on the next show after an upload) and clears that history after a confirmation. Listed images
// are addressed by their list index; their path is what is handed back.
//
// The upload streams the file in a multipart POST ("type" then "upload_image" with the file's
// MIME type as detected from its name and content) carrying the host's session; the reply is
// aborted when the page goes. The upload reply is outside input: only an object with "success"
// true and a "data" member counts as success (ParseUploadReply). GUI thread only.

#include <QPointer>

#include <json/json.h>

#include "desktop/wallpaper/CustBasePage.h"

class BorvButton;
class BorvFileButton;
class BorvHintPanel;
class Destructible;
class QNetworkReply;
class QStackedWidget;

class MyImgPage : public CustBasePage
{
    Q_OBJECT
public:
    MyImgPage(QWidget *parent, CustWallpaperWin *window);
    ~MyImgPage() override;

    QString GetFullWallpaperUrl(const QModelIndex &index) override;
    QString GetThumbnailWallpaperUrl(QStandardItem *item) override;

    void ListHistory();
    // Whether body is a successful upload answer; serverPath gets "data"."path" (empty when
    // missing).
    static bool ParseUploadReply(const QByteArray &body, QString *serverPath);

    bool IsLoaded() const { return m_loaded; }
    BorvFileButton *GetUploadButton() const { return m_upload; }
    BorvButton *GetClearAllButton() const { return m_clearAll; }
    QStackedWidget *GetStack() const { return m_stack; }
    BorvHintPanel *GetHintPanel() const { return m_hint; }
    QNetworkReply *GetUploadReply() const;

public slots:
    void SlotSelectImage(QString strPath);
    void SlotUploadDone();
    void SlotComfirmClearAll();
    void SlotClearAll();

signals:
    // The list answered (for tests); ok false when it failed.
    void SigListed(bool ok);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ListBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void ClearBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    QWidget *MsgParent();

    bool m_loaded = false;
    BorvFileButton *m_upload = nullptr;
    BorvButton *m_clearAll = nullptr;
    QStackedWidget *m_stack = nullptr;
    BorvHintPanel *m_hint = nullptr;
    QPointer<QNetworkReply> m_uploadReply;
    int m_listReqId = 0;
    int m_clearReqId = 0;
};

/*
 * Fills the base window's download area with two wrapped text lines and a picture centred below
 * them.
 */
#include "apps/appcenter/AppCntrQRCodeDLWin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "widget/label/BorvWrapLabel.h"

AppCntrQRCodeDLWin::AppCntrQRCodeDLWin(const QString &title, const QString &step1, const QString &step2,
                                       const QString &picture)
{
    SetTitle(title);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::QRCODE_DOWNLOAD_WIN_SIZE));
    QWidget *content = GetDownloadContent();
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 10, 0, 0);
    for (const QString &text : {step1, step2}) {
        auto *line = new BorvWrapLabel(content);
        line->setText(text);
        column->addWidget(line);
    }
    auto *row = new QHBoxLayout();
    // Equal stretches on both sides keep the picture in the middle at any window width.
    row->addStretch();
    auto *image = new QLabel(content);
    // A path that cannot be loaded gives a null pixmap: the label stays empty and the window still
    // opens.
    QPixmap pixmap(picture);
    // The skin's picture is drawn for the display's image scale.
    pixmap.setDevicePixelRatio(DpiUtils::GetImageDpr());
    image->setPixmap(pixmap);
    row->addWidget(image);
    row->addStretch();
    column->addLayout(row);
    // Takes the spare height, so the lines and the picture stay at the top.
    column->addStretch();
}

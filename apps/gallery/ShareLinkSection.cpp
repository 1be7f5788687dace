// Gallery section "Share links": the share-link window of a recording that supports view links
// and embedding, on its "Link" and its "Embedded" tab, and of one that supports neither (the
// notes instead of the boxes), on both tabs. The recordings are on a recording server, so that
// the addresses start with its root address and no sign-in is needed.

#include <QGridLayout>
#include <QLabel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/RecShareLinkWin.h"
#include "widget/tab/BorvTabWidget.h"

namespace ShareLinkSectionFile {

Json::Value Reply(bool supported)
{
    Json::Value reply(Json::objectValue);
    reply["crvId"] = 3;
    reply["host"] = "https://nvr-east.example:5001";
    reply["evtHash"] = "9c1e54d0a7b24f6e";
    reply["evtDownloadLink"] = "/sharing/download/9c1e54d0a7b24f6e";
    if (supported) {
        reply["evtPlayLink"] = "/sharing/9c1e54d0a7b24f6e";
        reply["evtEmbeddedCode"] =
            "<iframe width=\"640\" height=\"360\" src=\"/webapi/entry.cgi?api=BORV.Vantory.Recording.ShareRecording"
            "&version=1&method=PlayHtmlEmbedded&evtHash=9c1e54d0a7b24f6e\" allowfullscreen></iframe>";
    }
    return reply;
}

QWidget *Window(QWidget *page, bool supported, int tab)
{
    auto *window = new RecShareLinkWin(Reply(supported));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->GetTabWidget()->setCurrentIndex(tab);
    window->show();
    return window;
}

QWidget *ShareLinkPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(24);
    grid->addWidget(new QLabel(QStringLiteral("<b>Supported</b>"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>Not supported</b>"), page), 0, 1);
    grid->addWidget(Window(page, true, 0), 1, 0);
    grid->addWidget(Window(page, false, 0), 1, 1);
    grid->addWidget(Window(page, true, 1), 2, 0);
    grid->addWidget(Window(page, false, 1), 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace ShareLinkSectionFile

static const GallerySection kShareLinks(QStringLiteral("Share links"), &ShareLinkSectionFile::ShareLinkPage);

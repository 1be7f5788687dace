// Gallery section "Camera search": the two result tabs filled with a search's cameras (ports -1
// and 0, an unknown model, a host name), sorted by address, and the ONVIF tab.

#include <QHBoxLayout>

#include "GallerySection.h"
#include "apps/camera/search/BorvCamSearchTab.h"
#include "apps/camera/search/CamSearchTable.h"

namespace CameraSearchSectionFile {

// Packs one search result. The texts are read as Latin-1, and the port is passed on unchanged,
// including the values -1 and 0.
CamSearchData Camera(const char *vendor, const char *model, const char *ip, int port, const char *mac, bool native)
{
    CamSearchData data;
    data.vendor = QString::fromLatin1(vendor);
    data.model = QString::fromLatin1(model);
    data.ip = QString::fromLatin1(ip);
    data.port = port;
    data.mac = QString::fromLatin1(mac);
    data.nativeIntegrated = native;
    return data;
}

// Feeds a tab through the slots that take search results, then ends the search. Both tabs on the
// page get the same five cameras, and only the tab or sorting chosen afterwards differs.
BorvCamSearchTab *Filled(QWidget *parent)
{
    auto *tab = new BorvCamSearchTab(parent);
    tab->setMinimumSize(700, 320);
    tab->SlotAddCamData(Camera("Korvix", "KX-210", "192.168.1.10", 80, "00:11:32:AA:00:01", true));
    tab->SlotAddCamData(Camera("Ambrel", "Unknown", "192.168.1.9", -1, "00:11:32:AA:00:03", false));
    tab->SlotAddCamData(Camera("Korvix", "KX-900", "cam-lobby.local", 554, "00:11:32:AA:00:06", true));
    tab->SlotAddCamData(Camera("ONVIF", "N/A", "192.168.1.100", 0, "00:11:32:AA:00:04", true));
    tab->SlotAddCamData(Camera("ONVIF", "Generic_ONVIF", "192.168.1.101", 8080, "00:11:32:AA:00:05", true));
    tab->SlotFinishSearch();
    return tab;
}

QWidget *CameraSearchPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QHBoxLayout(page);
    BorvCamSearchTab *general = Filled(page);
    // The addresses make the kind of comparison visible: as plain text they would run .10, .100,
    // .101, .9, while by number .9 comes first.
    general->GetGeneralTable()->sortByColumn(2, Qt::AscendingOrder);
    layout->addWidget(general);
    BorvCamSearchTab *onvif = Filled(page);
    // Index 1 is the ONVIF tab; the other widget stays on the general one.
    onvif->setCurrentIndex(1);
    layout->addWidget(onvif);
    return page;
}

}  // namespace CameraSearchSectionFile

static const GallerySection kCameraSearch(QStringLiteral("Camera search"), &CameraSearchSectionFile::CameraSearchPage);

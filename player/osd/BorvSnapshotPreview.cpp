/*
 * Keeps a single maker function that InstallMaker replaces and Make calls, so the latest one
 * installed builds the previews made after it.
 */
#include "player/osd/BorvSnapshotPreview.h"

#include "core/JournalSender.h"

namespace BorvSnapshotPreviewFile {

BorvSnapshotPreview::Maker &InstalledMaker()
{
    // Built on first use, so installing during another file's static initialisation also works.
    static BorvSnapshotPreview::Maker maker;
    return maker;
}

}  // namespace BorvSnapshotPreviewFile

void BorvSnapshotPreview::InstallMaker(Maker maker)
{
    BorvSnapshotPreviewFile::InstalledMaker() = std::move(maker);
}

BorvSnapshotPreview *BorvSnapshotPreview::Make(QWidget *parent)
{
    const Maker &maker = BorvSnapshotPreviewFile::InstalledMaker();
    if (!maker) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "No snapshot preview is installed");
        return nullptr;
    }
    return maker(parent);
}

/*
 * Keeps one process-wide callback that Install replaces and Open calls.
 */
#include "player/view/SpeakerAppOpener.h"

namespace SpeakerAppOpenerFile {
SpeakerAppOpener::Opener &Current()
{
    // Constructed at first use, so Install does not depend on the initialisation order of statics.
    static SpeakerAppOpener::Opener opener;
    return opener;
}
}  // namespace SpeakerAppOpenerFile

void SpeakerAppOpener::Install(Opener opener)
{
    SpeakerAppOpenerFile::Current() = std::move(opener);
}

bool SpeakerAppOpener::Open(QWidget *caller, const sMediaInfo &media)
{
    const Opener &opener = SpeakerAppOpenerFile::Current();
    if (!opener) {
        return false;
    }
    opener(caller, media);
    return true;
}

/*
 * One process-wide pointer, held in a function-local static, is swapped by Install, which does not
 * delete the loader it replaces.
 */
#include "player/RecordingLoaderIf.h"

namespace RecordingLoaderIfFile {

RecordingLoaderIf *&Installed()
{
    static RecordingLoaderIf *loader = nullptr;
    return loader;
}

}  // namespace RecordingLoaderIfFile

RecordingLoaderIf *RecordingLoaderIf::GetInstance()
{
    return RecordingLoaderIfFile::Installed();
}

void RecordingLoaderIf::Install(RecordingLoaderIf *loader)
{
    RecordingLoaderIfFile::Installed() = loader;
}

#include "widget/interface/PreviewOpenerIf.h"

namespace PreviewOpenerIfFile {

PreviewOpenerIf *&Installed()
{
    static PreviewOpenerIf *opener = nullptr;
    return opener;
}

}  // namespace PreviewOpenerIfFile

PreviewOpenerIf *PreviewOpenerIf::GetInstance()
{
    return PreviewOpenerIfFile::Installed();
}

void PreviewOpenerIf::Install(PreviewOpenerIf *opener)
{
    PreviewOpenerIfFile::Installed() = opener;
}

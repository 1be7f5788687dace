// Probe run by the client before its application object exists: prints the screen's
// device-pixel ratio and pixel density as "<ratio>,<density>" and a line end.
#include <QApplication>

#include <cstdio>

#include "core/DpiInfo.h"
#include "shell/CmdLineArgUtils.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DpiInfo::CreateInstance();
    double ratio = 1.0;
    double density = 1.0;
    if (DpiInfo *dpi = DpiInfo::GetInstance()) {
        ratio = dpi->GetScreenDpr();
        density = dpi->GetPixelDensity();
    }
    DpiInfo::FreeInstance();
    const QByteArray line = CmdLineArgUtils::FormatDprLine(ratio, density).toLatin1() + '\n';
    fwrite(line.constData(), 1, size_t(line.size()), stdout);
    return 0;
}

// The skin file reader on arbitrary files: three files (the input cut at its first two NUL
// bytes) read, merged and checked against the registry, then every value they gave read through
// every typed getter.
// Its exploration reaches different code from run to run of one commit (the reader parses the
// three files on threads side by side, and their hits of the same edges are counted racily), so
// CI's check only replays its corpus (fuzz-check: replay-only).
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/FuzzSupport.h"
#include "skin/Skin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    static QTemporaryDir *folder = new QTemporaryDir;
    const std::string input = FuzzSupport::Text(data, size);
    QString paths[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = i < 2 ? input.find('\0', start) : std::string::npos;
        if (end == std::string::npos)
            end = i < 2 ? start : input.size();
        paths[i] = folder->filePath(QStringLiteral("skin%1.json").arg(i));
        QFile file(paths[i]);
        FuzzSupport::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(input.data() + start, static_cast<qint64>(end - start));
        start = end < input.size() ? end + 1 : input.size();
    }
    Skin skin;
    skin.LoadSkin(paths[0], paths[1], paths[2]);
    for (int module = 0; module < SKIN_MODULE::kCount; ++module) {
        for (int key = 0; key < skin.GetKeyCount(module); ++key) {
            // Values the files did not give are the same for every input: skipped.
            if (!skin.Get(module, key).isValid())
                continue;
            skin.GetInt(module, key);
            skin.GetColor(module, key);
            skin.GetString(module, key);
            skin.GetPath(module, key);
            skin.GetPoint(module, key);
            skin.GetSize(module, key);
            skin.GetMargins(module, key);
            skin.GetRect(module, key);
        }
    }
    return 0;
}

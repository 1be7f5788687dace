#include "platform/ProcessEnvironment.h"

#include <QByteArray>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ProcessEnvironmentFile {
// Every array and string Set() made, the replaced ones with them: a reader may still hold any of
// them, so none is freed, and they stay reachable from here to the end of the process (the list
// itself is never destroyed: a thread reading the environment at exit still finds them whole).
std::vector<void *> &Kept()
{
    static auto *kept = new std::vector<void *>();
    return *kept;
}
}  // namespace ProcessEnvironmentFile

void ProcessEnvironment::Set(const char *name, const QByteArray &value, bool keepExisting)
{
    const size_t nameLength = std::strlen(name);
    size_t count = 0;
    size_t same = size_t(-1);
    for (; environ[count] != nullptr; ++count) {
        if (std::strncmp(environ[count], name, nameLength) == 0 && environ[count][nameLength] == '=') {
            if (keepExisting && environ[count][nameLength + 1] != '\0') {
                return;
            }
            same = count;
        }
    }
    const QByteArray entry = QByteArray(name) + '=' + value;
    auto *text = new char[size_t(entry.size()) + 1];
    std::memcpy(text, entry.constData(), size_t(entry.size()) + 1);
    auto **array = new char *[count + 2];
    std::copy(environ, environ + count, array);
    array[same != size_t(-1) ? same : count++] = text;
    array[count] = nullptr;
    std::vector<void *> &kept = ProcessEnvironmentFile::Kept();
    kept.push_back(text);
    kept.push_back(array);
    environ = array;
}

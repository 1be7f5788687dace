#include "platform/ProcessEnvironment.h"

#include <QByteArray>

#include <unistd.h>

#include <algorithm>
#include <cstring>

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
    environ = array;
}

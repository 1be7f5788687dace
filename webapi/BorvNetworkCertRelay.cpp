/*
 * Initialises a function-local static once, even with concurrent first callers; without an
 * application object at that moment, the relay keeps its creator's thread.
 */
#include "webapi/BorvNetworkCertRelay.h"

#include <QCoreApplication>
#include <QThread>

BorvNetworkCertRelay *BorvNetworkCertRelay::Instance()
{
    static BorvNetworkCertRelay *relay = []() {
        auto *made = new BorvNetworkCertRelay();
        if (QCoreApplication *app = QCoreApplication::instance()) {
            if (made->thread() != app->thread()) {
                made->moveToThread(app->thread());
            }
        }
        return made;
    }();
    return relay;
}

// Program entry of the client (grows into the full start-up sequence).
#include <QApplication>

#include "core/JournalSender.h"

int main(int argc, char **argv)
{
    JournalSender::CreateInstance(QStringLiteral("displayd"));
    QApplication app(argc, argv);
    JournalSender::FreeInstance();
    return 0;
}

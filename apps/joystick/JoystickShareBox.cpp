/*
 * Rebuilds a combo box from a list of shares and picks its starting entry.
 */
#include "apps/joystick/JoystickShareBox.h"

#include <QIcon>

#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

int JoystickShareBox::Fill(BorvComboBox *box, const QList<QVariantMap> &shares)
{
    BorvSignalBlocker block(box);
    box->clear();
    int publicIndex = -1;
    for (const QVariantMap &share : shares) {
        const QString display = share.value(QStringLiteral("display")).toString();
        if (display == QLatin1String("public")) {
            // The count before addItem is the new item's index: 2 after two shares.
            publicIndex = box->count();
        }
        box->addItem(QIcon(), display, share);
    }
    // Needed even for -1: Qt selects the first item added to an empty box.
    box->setCurrentIndex(publicIndex);
    return publicIndex;
}

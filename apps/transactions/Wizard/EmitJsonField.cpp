#include "apps/transactions/Wizard/EmitJsonField.h"

#include <QString>
#include <QVariant>

#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "widget/window/BorvWizardPage.h"

void EmitJsonField(BorvWizardPage *page, const Json::Value &value)
{
    if (!page || !value.isObject()) {
        return;
    }
    // Queued receivers of the signal need the type by name.
    static const int kJsonType = qRegisterMetaType<Json::Value>("Json::Value");
    Q_UNUSED(kJsonType);
    // getMemberNames() gives the names sorted, as the object keeps them.
    for (const std::string &name : value.getMemberNames()) {
        const Json::Value &member = value[name];
        QVariant variant;
        if (member.isBool()) {
            variant = member.asBool();
        } else if (member.isInt()) {
            variant = member.asInt();
        } else if (member.isString()) {
            variant = QString::fromStdString(JsonText(member));
        } else {
            variant = QVariant::fromValue(member);
        }
        emit page->SigFieldChanged(QString::fromStdString(name), variant);
    }
}

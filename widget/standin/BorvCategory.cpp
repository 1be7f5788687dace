/*
 * Both getters return a freshly built empty value and hold no state.
 */
#include "widget/standin/BorvCategory.h"

QString BorvCategory::GetCurrentCateg() const
{
    return QString();
}

Json::Value BorvCategory::GetCurrentEntry() const
{
    return Json::Value();
}

#pragma once
// Publishes a device object's keys as wizard fields: each member of the object, in the JSON
// library's member order (sorted by name), goes out through the page's SigFieldChanged, a whole
// number as an int, a text as a QString read as UTF-8, a bool as a bool and anything else (the
// parsing-rule object, an array, a fraction, null) as the Json::Value itself. A value that is no
// object publishes nothing. GUI thread only (the page's signal).

#include <json/json.h>

class BorvWizardPage;

void EmitJsonField(BorvWizardPage *page, const Json::Value &value);

#pragma once
// One SMS service provider as the SMS tab lists it and the provider wizard edits it. An empty
// record (all texts empty, no API ID) stands for a provider being added.

#include <QString>

struct NotifySmsProviderInfo
{
    // The provider's sample URL (own source) or template (synced source) holds "api_id=".
    bool hasApiId = false;
    QString apiId;
    // The sample URL the provider was defined with.
    QString fullUrl;
    // The sample URL with the four categorised values replaced by their placeholders.
    QString template_;
    // Own source: the decimal text of the numeric id; synced source: its "provider_id".
    QString id;
    // Unique within its list.
    QString name;
};

// How the provider wizard was opened.
enum ProviderMode : int
{
    PROVIDER_MODE_ADD = 0,
    PROVIDER_MODE_EDIT = 1,
};

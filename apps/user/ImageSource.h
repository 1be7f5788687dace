#pragma once
// Where a shown photo comes from: the skin's default picture, a photo stored on the server (its
// name and time stamp) or an image file chosen on this computer (its path). A copyable value,
// equal when its type, text (exactly) and time stamp are. Any thread.

#include <QString>

#include <utility>

enum IMAGE_SOURCE_TYPE : int
{
    IMAGE_SOURCE_DEFAULT = 0,
    IMAGE_SOURCE_REMOTE = 1,
    IMAGE_SOURCE_LOCAL = 2,
};

class ImageSource
{
public:
    ImageSource() = default;
    ImageSource(IMAGE_SOURCE_TYPE type, QString text, long long timestamp)
        : m_type(type), m_text(std::move(text)), m_timestamp(timestamp)
    {
    }

    IMAGE_SOURCE_TYPE Type() const { return m_type; }
    // The photo's name on the server, the file's path, or empty for the default picture.
    const QString &Text() const { return m_text; }
    long long Timestamp() const { return m_timestamp; }

    bool operator==(const ImageSource &other) const
    {
        return m_type == other.m_type && m_text == other.m_text && m_timestamp == other.m_timestamp;
    }
    bool operator!=(const ImageSource &other) const { return !(*this == other); }

private:
    IMAGE_SOURCE_TYPE m_type = IMAGE_SOURCE_DEFAULT;
    QString m_text;
    long long m_timestamp = 0;
};

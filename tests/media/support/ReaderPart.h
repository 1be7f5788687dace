#pragma once
// The current part of a data reader, as tests look at it: BeginRead or PrepareNextRead's result,
// the part's description and its bytes (read into a buffer of exactly its length).

#include <QByteArray>
#include <QString>

#include "media/demux/DemuxMFDataReader.h"

struct ReaderPart
{
    int result = -1;  // the preparation's result, else Read's
    int type = 0;
    long long timestamp = 0;
    QString codec;
    QByteArray body;

    static ReaderPart Take(DemuxMFDataReader &reader, int prepared)
    {
        ReaderPart part;
        part.result = prepared;
        if (prepared != 0)
            return part;
        part.type = reader.GetMediaType();
        part.timestamp = reader.GetTimestamp();
        part.codec = reader.GetCodec();
        part.body.resize(reader.GetDataLength());
        if (!part.body.isEmpty())
            part.result = reader.Read(reinterpret_cast<unsigned char *>(part.body.data()), part.body.size());
        return part;
    }
};

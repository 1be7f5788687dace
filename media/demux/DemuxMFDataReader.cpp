/*
 * Supplies do-nothing defaults for the optional reader controls, so a reader without rate, pause
 * or end-of-recording support need not override them.
 */
#include "media/demux/DemuxMFDataReader.h"

DemuxMFDataReader::~DemuxMFDataReader() = default;

void DemuxMFDataReader::WriteData(const QString &, bool)
{
}

void DemuxMFDataReader::UpdateControl(int, bool)
{
}

void DemuxMFDataReader::SetControlEnable(bool)
{
}

bool DemuxMFDataReader::isEOF()
{
    return false;
}

void DemuxMFDataReader::NotifySpeedChanged(bool)
{
}
